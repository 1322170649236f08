#pragma once
// Desktop helper of the main menu: the calculator named in the settings.

#include <QString>
#include <QStringList>

namespace pelsamo {

// The calculators looked for when the settings name none, in this order.
QStringList RechnerVorschlaege();
// Starts the calculator of [Allgemein] Taschenrechner in `iniDatei` (a name on the
// search path or a path), or the first installed of RechnerVorschlaege(); says so
// in a message when there is none. True when a program was started.
bool TaschenrechnerStarten(const QString& iniDatei);

}  // namespace pelsamo
