#pragma once
// The calculator of both programs' menus: the one named in the settings, else
// one of the desktop.

#include <QString>
#include <QStringList>

namespace common {

// The calculators looked for when the settings name none, in this order.
QStringList RechnerVorschlaege();
// Starts the calculator of [Allgemein] Taschenrechner in `iniDatei` (a name on the
// search path or a path), or the first installed of RechnerVorschlaege(); says so
// in a message naming the settings file when there is none. True when a program
// was started.
bool TaschenrechnerStarten(const QString& iniDatei);

}  // namespace common
