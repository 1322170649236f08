#pragma once
// The column of buttons at the right edge of the record and field dialogs.

#include <QList>

class QWidget;

namespace pelsamo {

// Keeps `knoepfe` at the dialog's right edge, as wide as their widest caption
// needs (never narrower than designed), and lets `links` (the title and the grid)
// end just before them; again whenever the dialog changes its size.
void KnopfSpalteBinden(QWidget* dialog, const QList<QWidget*>& links, const QList<QWidget*>& knoepfe);

}  // namespace pelsamo
