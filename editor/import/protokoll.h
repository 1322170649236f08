#pragma once
// The import page's log lines and the hourglass of a running import.

#include <QString>

#include "common/sanduhr_sichtbar.h"

class QObject;

namespace pelsamo::import {

// One line in a log (the page log of the import): Arial 8, regular. modus 0 and
// 1 append the line and that many empty lines; 100 to 102 the same, stamped.
void Log(QObject* ziel, int modus, int farbe, const QString& text);

// The hourglass while it lives; the message loop runs once on either side.
using Sanduhr = common::db::SichtbareSanduhr;

}  // namespace pelsamo::import
