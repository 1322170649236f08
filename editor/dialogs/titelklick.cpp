/*
 * Finds the column title a mouse release hit, then flips or restarts the sort state, which the
 * caller owns and passes by reference.
 */
#include "editor/dialogs/titelklick.h"

namespace pelsamo {

int TitelSpalte(vcl::TStringGrid* g, Qt::MouseButton knopf, int X, int Y, int rand) {
    int c = -1, r = -1;
    const bool zelle = g->MouseToCell(X, Y, c, r);
    // Taken before the other tests, so a release outside the titles uses it up too.
    if (g->takeTag() == 1) return -1;
    if (!zelle || knopf != Qt::LeftButton || r != 0 || c < 1) return -1;
    const int links = g->CellRect(c, 0).left();
    const int rechts = links + g->ColWidths(c);
    if (X < links + rand || X > rechts - rand) return -1;
    return c;
}

void SortierungWechseln(int spalte, int& sortSpalte, bool& absteigend) {
    if (spalte == sortSpalte) {
        absteigend = !absteigend;
    } else {
        sortSpalte = spalte;
        absteigend = false;
    }
}

}  // namespace pelsamo
