// The hit list's commands of the free-text search: sorting by a click on a
// column title, scrolling to the marked or the last row, handing the hits to
// the text editor or the export, the help, and the layout on resizing.

#include "editor/dialogs/suchdialog.h"

#include "common/ausgabe.h"
#include "common/gridfunktionen.h"
#include "common/gridsortieren.h"
#include "common/hilfe.h"
#include "common/zeitstempel.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/data/exportieren.h"
#include "editor/dialogs/titelklick.h"

namespace pelsamo {

using bau::Symbol;

// Needs frm6_grdDaten to exist, as its mouse handler is attached here. The positions hold only
// until FormResize places icons and bar from the right edge.
void TForm6::BilderAnlegen() {
    frm6_imgMarkierten = bau::icon(this, "frm6_imgMarkierten", "Aktuell markierten Datensatz sichtbar machen", 676, 106,
                                   bau::bild(Symbol::Markierten));
    frm6_imgListeEnde = bau::icon(this, "frm6_imgListeEnde", QString(), 702, 106, bau::bild(Symbol::ListeEnde));
    frm6_imgEditor = bau::icon(this, "frm6_imgEditor", "An Texteditor übergeben", 728, 106, bau::bild(Symbol::Editor));
    frm6_imgExport = bau::icon(this, "frm6_imgExport", "Exportieren", 754, 106, bau::bild(Symbol::Export));
    frm6_imgHilfe = bau::icon(this, "frm6_imgHilfe", "Online Hilfe", 858, 106, bau::bild(Symbol::Hilfe));
    // These four act on the hit list and start hidden; the help needs no hits.
    for (vcl::TImage* i : {frm6_imgMarkierten, frm6_imgListeEnde, frm6_imgEditor, frm6_imgExport}) i->setVisible(false);
    // Made after the icons, since FormResize takes a set frm6_proBalken as the sign that they
    // exist.
    frm6_proBalken = new vcl::TProgressBar(this);
    frm6_proBalken->setObjectName("frm6_proBalken");
    frm6_proBalken->setOrientation(Qt::Vertical);
    frm6_proBalken->setGeometry(866, 134, 14, 400);

    using vcl::method;
    frm6_grdDaten->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        frm6_grdDatenMouseUp(s, b, k, x, y);
    };
    frm6_imgMarkierten->OnClick = method(this, &TForm6::frm6_imgMarkiertenClick);
    frm6_imgListeEnde->OnClick = method(this, &TForm6::frm6_imgListeEndeClick);
    frm6_imgEditor->OnClick = method(this, &TForm6::frm6_imgEditorClick);
    frm6_imgExport->OnClick = method(this, &TForm6::frm6_imgExportClick);
    frm6_imgHilfe->OnClick = method(this, &TForm6::frm6_imgHilfeClick);
}

void TForm6::frm6_grdDatenMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    try {
        vcl::TStringGrid* g = frm6_grdDaten;
        vcl::ProcessMessages();
        if (Form1 && Form1->oDebug)
            setCaption(common::ZeitStempelEditor(1) + QStringLiteral(" Führe Mausklick aus..."));
        // With the margin of 5, a title starting at 200 and 100 wide accepts X from 205 to 295.
        // Column 0 is never returned.
        const int c = TitelSpalte(g, Button, X, Y, 5);
        if (c < 0) return;
        // Changes the stored order before the sort below reads it: from the initial column 0,
        // clicks on columns 3, 3 and 2 sort ascending, descending, ascending.
        SortierungWechseln(c, iSortSpalteSuchen, oSortAbsteigendSuchen);
        if (Form1 && Form1->oDebug)
            vcl::MsgBox(QStringLiteral("Sortiere Spalte iSpalte: %1\r\rZugehörige iID: %1").arg(c), QString());
        // the hits carry no column types: the values tell numbers and dates
        common::GridSortieren(g, c, oSortAbsteigendSuchen, common::SortArtAusWerten(g, c));
        g->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm6_grdDatenMouseUp", e);
    }
}

// The first argument alone tells the two scroll commands apart: 30 for the marked row, 31 below
// for the last.
void TForm6::frm6_imgMarkiertenClick(QObject*) { common::GridFunktionen(30, 1, QString(), frm6_grdDaten); }

void TForm6::frm6_imgListeEndeClick(QObject*) { common::GridFunktionen(31, 1, QString(), frm6_grdDaten); }

// Differs from the export handler below only in the second argument: 20 for the text editor, 1 for
// the export.
void TForm6::frm6_imgEditorClick(QObject*) {
    try {
        Exportieren(common::kArtGridPipe, 20, 0, QString(), QString(), frm6_grdDaten);
    } catch (const std::exception& e) {
        Fehler("frm6_imgEditorClick", e);
    }
}

void TForm6::frm6_imgExportClick(QObject*) {
    try {
        Exportieren(common::kArtGridPipe, 1, 0, QString(), QString(), frm6_grdDaten);
    } catch (const std::exception& e) {
        Fehler("frm6_imgExportClick", e);
    }
}

void TForm6::frm6_imgHilfeClick(QObject*) { common::HilfeFunktion(1, 0, QStringLiteral("Dialog Suchen")); }

void TForm6::FormResize(QObject*) {
    // Until BilderAnlegen has run, the icons it makes are null and must not be moved.
    if (!frm6_proBalken) return;
    QSize c = size();
    // Each correction lands above its limit, so a call caused by resize passes the same test. 500
    // by 400 becomes 600 by 400, then 600 by 460.
    if (c.width() < 590) resize(600, height());
    if (c.height() < 430) resize(width(), 460);
    // Read after the corrections, not from c. At width 600 the grid ends at 561, 5 pixels before
    // the bar at 566.
    const int w = width(), h = height();
    frm6_grdDaten->setGeometry(16, 134, w - 55, h - 200);
    frm6_proBalken->setGeometry(w - 34, 134, 14, h - 200);
    frm6_btnBeenden->move(w - 240, frm6_btnBeenden->y());
    frm6_btnAnzeigen->move(w - 240, frm6_btnAnzeigen->y());
    // Distances from the right edge, paired by index with reihe; a further icon needs an entry in
    // both and a higher loop bound. At width 600 the icons run from 420 to 550 in steps of 26.
    const int bilder[] = {180, 154, 128, 102, 76, 50};
    vcl::TImage* reihe[] = {frm6_imgMarkierten, frm6_imgListeEnde, frm6_imgEditor, frm6_imgExport, frm6_imgSchere,
                            frm6_imgHilfe};
    for (int i = 0; i < 6; ++i) reihe[i]->move(w - bilder[i], 106);
    frm6_imgOptionen->move(w - 232, 106);
    frm6_imgInformation->move(w - 206, 106);
    frm6_clbOptionen->move(w - 340, 134);
    frm6_stbStatus->setGeometry(0, h - 22, w, 22);
}

}  // namespace pelsamo
