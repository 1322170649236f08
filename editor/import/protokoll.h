#pragma once
// The import page's log lines and the hourglass of a running import.

#include <QString>

#include "common/sanduhr_sichtbar.h"
#include "platform/components_graphics.h"

class QObject;

namespace pelsamo::import {

// The colours of the log lines.
inline constexpr int kLogBlau = vcl::clBlue, kLogNavy = vcl::clNavy, kLogGruen = vcl::clGreen, kLogRot = vcl::clRed;

// One line in a log (the page log of the import): Arial 8, regular. modus 0 and
// 1 append the line and that many empty lines; 100 to 102 the same, stamped.
void Log(QObject* ziel, int modus, int farbe, const QString& text);

// The hourglass while it lives; the message loop runs once on either side.
using Sanduhr = common::db::SichtbareSanduhr;

}  // namespace pelsamo::import
