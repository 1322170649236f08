/*
 * Shows or hides grid rows through their height, zero meaning hidden, and finds the next shown row
 * by testing that same height.
 */
#include "orders/orders/datenzeilen.h"

#include <vector>

#include "orders/orders/datengitter.h"
#include "platform/components_grids.h"

namespace kortavel {

void DatenZeilenZeigen(vcl::TStringGrid* grid, const QString& feldFolge) {
    const int zeilen = grid->RowCount();
    std::vector<int> hoehen(size_t(qMax(0, zeilen)), grid->DefaultRowHeight());
    for (int r = 0; r < zeilen; ++r) {
        const QString feld = QString::number(DatenFeld(feldFolge, r));
        // The bars keep field 4 from matching inside "|14|".
        if (kDatenZeilenVerdeckt.contains(u'|' + feld + u'|')) hoehen[size_t(r)] = 0;
    }
    grid->setRowHeights(hoehen);
    grid->setTopRow(0);
}

int NaechsteDatenZeile(const vcl::TStringGrid* grid, int zeile) {
    // Any negative `zeile` starts the search at row 0.
    for (int r = qMax(-1, zeile) + 1; r < grid->RowCount(); ++r)
        if (grid->RowHeights(r) > 0) return r;
    return -1;
}

}  // namespace kortavel
