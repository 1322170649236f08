#pragma once
// Desktop helpers of the main menu: the clipboard's text in a window of the
// editor, and the calculator named in the settings.

#include <QString>
#include <QStringList>

class QWidget;

namespace pelsamo {

// Shows the clipboard's current text in the editor's clipboard window (one
// window, brought to the front and refreshed on every call). Returns it.
QWidget* ZwischenablageZeigen(QWidget* owner);

// The calculators looked for when the settings name none, in this order.
QStringList RechnerVorschlaege();
// Starts the calculator of [Allgemein] Taschenrechner in `iniDatei` (a name on the
// search path or a path), or the first installed of RechnerVorschlaege(); says so
// in a message when there is none. True when a program was started.
bool TaschenrechnerStarten(const QString& iniDatei);

}  // namespace pelsamo
