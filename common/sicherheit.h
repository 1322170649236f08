#pragma once
// The rights check. Both programs keep their own argument list and position
// rule over one core: the order program reads right n at position n of the
// rights string, the editor at position n + 1 (its list starts at "00").
// The first character '1' is the administrator, who holds every right.

#include <QString>
#include <QStringList>
#include <functional>

namespace common {

// Items of the configuration dialog's rights list, in order, for the refusal
// message. Each program installs its own; without one (or with an empty list)
// the message names the right as "<n unbekannt?>".
void setRechteListe(std::function<QStringList()> quelle);

// Core: does `rechte` grant the character at `position` (counted from 1)?
// '1' first is the administrator; a digit other than '0' grants; anything
// else, and a position beyond the end, refuses.
bool RechtGewaehrt(const QString& rechte, int position);

// The order program's check. An empty `rechte` means field 3 of the current
// user record. modus 1 tells the user about a refusal; every refusal resets
// the cursor. Failure: message box and false.
bool Sicherheit(int modus, int recht, const QString& rechte = QString());

// The editor's check: right n at position n + 1; the fourth argument is not read.
bool SicherheitEditor(int modus, int recht, const QString& rechte = QString(), const QString& text = QString());

}  // namespace common
