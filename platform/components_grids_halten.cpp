// Holding the grid's drawing while its rows are replaced, and going on with a
// paint of only what changed: a list read again mostly shows the same rows at
// the same places, and drawing them all again costs more than the read's end.

#include "platform/components_grids.h"
#include "platform/components_grids_ansicht.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace vcl {

namespace {

// Notes on the viewport whatever leaves its picture on the screen behind.
class Verdeckungswache : public QObject {
public:
    Verdeckungswache(QWidget* w, bool& verdeckt) : verdeckt_(verdeckt) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::Hide || t == QEvent::Show || t == QEvent::Resize) verdeckt_ = true;
        return false;
    }

private:
    bool& verdeckt_;
};

}  // namespace

TStringGrid::~TStringGrid() = default;

std::unique_ptr<TStringGrid::Ansicht> TStringGrid::ansichtAufnehmen() const {
    auto a = std::make_unique<Ansicht>();
    const QWidget* v = viewport();
    a->groesse = v->size();
    a->links = horizontalOffset();
    a->oben = verticalOffset();
    a->fixedRows = fixedRows_;
    a->fixedCols = fixedCols_;
    a->linien = showGrid();
    a->aktiv = isEnabled();
    a->fokus = hasFocus();
    a->spalten.reserve(size_t(ColCount()));
    for (int c = 0; c < ColCount(); ++c) a->spalten.push_back(ColWidths(c));

    const QModelIndex aktuell = currentIndex();
    const QItemSelection auswahl = selectionModel() ? selectionModel()->selection() : QItemSelection();
    auto aufnehmen = [&](int r, int top) {
        Ansicht::Zeile z;
        z.row = r;
        z.top = top;
        z.hoehe = RowHeights(r);
        for (int c = 0; c < ColCount(); ++c) z.abdruck = BytesAbdruck(model_->cellBytes(c, r), z.abdruck);
        if (aktuell.isValid() && aktuell.row() == r) z.aktuelleSpalte = aktuell.column();
        for (const QItemSelectionRange& b : auswahl)
            if (b.top() <= r && r <= b.bottom()) z.markiert.emplace_back(b.left(), b.right());
        a->zeilen.push_back(std::move(z));
    };
    // the fixed rows where they are drawn, then the scrolled rows in view
    for (int r = 0; r < qMin(fixedRows_, RowCount()); ++r)
        if (RowHeights(r) > 0) aufnehmen(r, rowTop(r));
    for (int y = fixedHeight(); y < a->groesse.height();) {
        const int r = rowAt(y);
        if (r < 0) break;
        const int top = rowViewportPosition(r), hoehe = RowHeights(r);
        if (hoehe <= 0 || top + hoehe <= y) break;
        aufnehmen(r, top);
        y = top + hoehe;
    }
    return a;
}

std::optional<QRegion> TStringGrid::ansichtGeaendert(const Ansicht& vorher, const Ansicht& jetzt) const {
    if (!vorher.rahmenGleich(jetzt)) return std::nullopt;
    // everything but the bands of rows drawn as before, at the same place
    QRegion neu(QRect(QPoint(0, 0), jetzt.groesse));
    for (const Ansicht::Zeile& z : jetzt.zeilen) {
        const auto alt = std::find_if(vorher.zeilen.begin(), vorher.zeilen.end(),
                                      [&](const Ansicht::Zeile& v) { return v.row == z.row; });
        if (alt != vorher.zeilen.end() && alt->gleich(z)) neu -= QRect(0, z.top, jetzt.groesse.width(), z.hoehe);
    }
    // a band left by a row drawn before elsewhere is drawn again
    for (const Ansicht::Zeile& v : vorher.zeilen) {
        const auto da = std::find_if(jetzt.zeilen.begin(), jetzt.zeilen.end(),
                                     [&](const Ansicht::Zeile& z) { return z.row == v.row && z.gleich(v); });
        if (da == jetzt.zeilen.end()) neu += QRect(0, v.top, jetzt.groesse.width(), v.hoehe);
    }
    return neu;
}

void TStringGrid::ZeileZeichnen(int row) {
    const int hoehe = RowHeights(row);
    if (hoehe > 0) viewport()->update(QRect(0, rowTop(row), viewport()->width(), hoehe));
}

void TStringGrid::ZeichnenAnhalten() {
    if (ZeichnenAngehalten()) return;
    // what is still to be drawn is drawn now: a held viewport is left out of
    // the window's paints, and what it shows must be what is noted here
    if (Zeichenstand) QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    gehalten_ = Zeichenstand && viewport()->isVisible() ? ansichtAufnehmen() : nullptr;
    // the view is compared as it was drawn, not as it is now: a change of it
    // not drawn yet is drawn when going on
    if (gehalten_) {
        gehalten_->stand = gemalterStand_;
        gehalten_->wache = std::make_unique<Verdeckungswache>(viewport(), gehalten_->verdeckt);
    }
    viewport()->setUpdatesEnabled(false);
}

void TStringGrid::ZeichnenFortsetzen() {
    if (!ZeichnenAngehalten()) return;
    const std::unique_ptr<Ansicht> vorher = std::move(gehalten_);
    // widgets in the cells (an editor), a hidden grid and one hidden or resized
    // meanwhile are drawn as a whole
    const bool vergleichbar = vorher && !vorher->verdeckt && viewport()->isVisible() &&
                              viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
    std::optional<QRegion> neu;
    if (vergleichbar) {
        const std::unique_ptr<Ansicht> jetzt = ansichtAufnehmen();
        jetzt->stand = Zeichenstand();
        neu = ansichtGeaendert(*vorher, *jetzt);
    }
    if (!neu) {
        viewport()->setUpdatesEnabled(true);
        return;
    }
    // on again without the whole area marked for drawing, which setUpdatesEnabled does.
    // The mark that the viewport was switched off by itself goes too: with it left
    // standing, the next page change (which switches the pages off and on around
    // it) would leave the viewport off for good, showing the page shown before.
    // Inside a page change the grid itself is off: the viewport comes on with it.
    viewport()->setAttribute(Qt::WA_ForceUpdatesDisabled, false);
    if (!updatesEnabled()) return;
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (!neu->isEmpty()) viewport()->update(*neu);
}

}  // namespace vcl
