#pragma once
// Decisions of the tables page that need no component: how a sort entry is
// coloured, and the widths a grid keeps per field when its columns move.

#include <QString>

namespace kortavel::tabellenseite {

// The right that guards storing a column order (and that a drag announces).
inline constexpr int kRecht = 5;

// Colour of the title part of the sort entry at 0-based index `i` whose number
// is `n` (-1 when it has none). `nurZuletzt`: only the entries moved last
// (1-based positions iLast1, iLast2) stand out; otherwise an entry stands out
// when it is not at its own number. `aktiv`: the list is enabled.
int SortTitelFarbe(int i, int n, int iLast1, int iLast2, bool nurZuletzt, bool aktiv);

// The stored widths record by field number with every width of `aktuell` (a
// widths record by field number collected from a grid) written over it; fields
// the grid does not show keep their stored width.
QString BreitenMischen(const QString& gespeichert, const QString& aktuell);

}  // namespace kortavel::tabellenseite
