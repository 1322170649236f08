#pragma once
// The column widths of the address list at start-up.

#include <QString>

namespace kortavel {

// True when the layout row "Adressen_Breite" of table `felder` should replace
// the widths read from the settings: they are missing, too short to be a
// layout, or still the compiled uniform default. Widths the user set stay.
bool AdressBreitenAusFeldern(const QString& gespeichert);

}  // namespace kortavel
