#pragma once
// What the configuration dialog's address, site and table pages share.

#include <QString>

#include "orders/app/hauptfenster.h"

namespace kortavel {

// Caption of the pages' notes.
inline const QString kKonfigInfo = QStringLiteral("Information");

// The main window's debug mode: the pages then show more.
inline bool KonfigDebug() { return Form1 && Form1->oDebug; }

}  // namespace kortavel
