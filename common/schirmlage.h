#pragma once
// A window place read from the settings, put back on the screen.

#include <QPoint>
#include <QSize>

namespace common {

// A coordinate below 1, or beyond the screen's width or height, becomes 1.
QPoint AufDemSchirm(int x, int y, const QSize& schirm);
// The same on the screen the services report.
QPoint AufDemSchirm(int x, int y);

}  // namespace common
