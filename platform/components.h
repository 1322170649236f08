#pragma once
// All components of the toolkit.
#include "platform/component.h"
#include "platform/components_comctrls.h"
#include "platform/components_extctrls.h"
#include "platform/components_graphics.h"
#include "platform/components_grids.h"
#include "platform/components_menus.h"
#include "platform/components_richedit.h"
#include "platform/components_stdctrls.h"
