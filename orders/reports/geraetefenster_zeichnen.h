#pragma once
// What the device list and the device view draw for one cell: pure decisions,
// the painters in geraetefenster_liste.cpp only apply them.

#include <QColor>
#include <QString>

namespace kortavel {

struct GeraeteZelle {
    QString text;     // as drawn (marks removed, a trailing part split off)
    QString zusatz;   // drawn right behind the text in mid grey ("" none)
    QColor schrift;
    QColor fuellung;
};

// A data cell of the device list showing field `feld` of row `zeile` (from 1).
GeraeteZelle GeraeteListenZelle(int feld, int zeile, const QString& wert, bool zeilenFarben);
// A value cell of the device view showing field `feld`.
GeraeteZelle GeraeteWertZelle(int feld, const QString& wert);
// The list row the device view shows after a refresh with navigation tag `tag`,
// from `index` among `anzahl` devices (0 when there are none); wraps at both ends.
int GeraeteIndex(int tag, int index, int anzahl, int aktuelleZeile);

}  // namespace kortavel
