#pragma once
// Users and rights the window tests log in with, and the refusal they expect
// without a right.

#include <QString>

namespace tk::test {

// Every right of the rights list granted.
inline const QString kAlleRechte = QString(100, u'1');
// The logged-in user's record: Anna with every right.
inline const QString kAnnaMitAllenRechten = "|Anna|x|" + kAlleRechte + "|";
// What a handler says when the user lacks its right.
inline const QString kRechteFehlen = QStringLiteral("Ihre Benutzerrechte sind nicht ausreichend für diese Funktion.");

}  // namespace tk::test
