#pragma once
// The drawing of the last-orders list: number, date and title of each entry in
// their own font and colour.

#include <QStringList>

namespace vcl {
class TListBox;
}

namespace kortavel {

// The three parts of an entry ("number   date time   title"), trimmed; missing parts are empty.
QStringList LetzteTeile(const QString& eintrag);

// Draws the entries of `liste` in three columns from now on.
void LetzteZeichnerSetzen(vcl::TListBox* liste);

}  // namespace kortavel
