#pragma once
// The grid's view as drawn, kept while its drawing is held. Its own header:
// the grid's constructor needs the type whole to clean up after a throw.

#include "platform/components_grids.h"

#include <QByteArray>
#include <QSize>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vcl {

struct TStringGrid::Ansicht {
    // a row as drawn: its place, its cells, its part of the selection
    struct Zeile {
        int row = 0, top = 0, hoehe = 0;
        // the cells by a fingerprint: a reference would keep the block of a
        // list read before alive, a copy costs more than the whole comparison
        quint64 abdruck = 0;
        int aktuelleSpalte = -1;                      // the current cell's column when it is in this row
        std::vector<std::pair<int, int>> markiert;    // selected columns, from .. to
        bool gleich(const Zeile& z) const {
            return row == z.row && top == z.top && hoehe == z.hoehe && aktuelleSpalte == z.aktuelleSpalte &&
                   markiert == z.markiert && abdruck == z.abdruck;
        }
    };
    QSize groesse;
    int links = 0, oben = 0;
    int fixedRows = 0, fixedCols = 0;
    bool linien = false, aktiv = false, fokus = false;
    std::vector<int> spalten;
    std::optional<QByteArray> stand;
    std::vector<Zeile> zeilen;
    // Hidden, shown or resized while held: the screen showed other things there
    // (another page, the window's background), nothing of the grid is left to keep.
    bool verdeckt = false;
    std::unique_ptr<QObject> wache;

    bool rahmenGleich(const Ansicht& a) const {
        return groesse == a.groesse && links == a.links && oben == a.oben && fixedRows == a.fixedRows &&
               fixedCols == a.fixedCols && linien == a.linien && aktiv == a.aktiv && fokus == a.fokus &&
               spalten == a.spalten && stand == a.stand;
    }
};

}  // namespace vcl
