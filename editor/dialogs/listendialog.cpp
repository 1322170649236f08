/*
 * Paints the cells of a vertical name and value list and builds the parts around it: grid, notice,
 * navigation row. ListenGitter turns the grid's own drawing off, so what a cell shows has to come
 * from a draw handler, for which ListenZelleZeichnen does the work. Nothing is remembered between
 * calls: view options, colours and row numbers come in as arguments. Row 0 is the title
 * throughout, so stepping through a page moves among rows 1 to count - 1.
 */
#include "editor/dialogs/listendialog.h"

#include "editor/app/hauptfenster_bausteine.h"
#include "editor/app/hauptfenster_datensaetze.h"
#include "platform/services.h"

#include <QPainter>

namespace pelsamo {

void ListenZelleZeichnen(const vcl::TStringGrid* g, int ACol, int ARow, QPainter* p, const QRect& rect, bool selected,
                         const ListenAnsicht& ansicht, int wertSchrift, bool nameGrau, bool nichtGeschrieben,
                         bool null) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    QColor grund(255, 255, 255), schrift(0, 0, 0), linie = vcl::toQColor(vcl::clSkyBlue);
    // r loses a pixel on the right in title and name cells; rect stays whole for the selection
    // frame at the end.
    QRect r = rect;
    // The order of the branches decides: a disabled grid gives every cell grey text on white, and
    // the top left cell counts as title because the row is tested before the column.
    if (!g->isEnabled()) {
        schrift = vcl::toQColor(vcl::clGray);
    } else if (ARow == 0) {
        grund = vcl::toQColor(vcl::clSkyBlue);
        linie = vcl::toQColor(vcl::clBlue);
        r.setRight(r.right() - 1);
    } else if (ACol == 0) {
        grund = vcl::toQColor(15663086);
        linie = vcl::toQColor(vcl::clGreen);
        r.setRight(r.right() - 1);
        if (nameGrau) schrift = vcl::toQColor(vcl::clGray);
    } else {
        if (ansicht.zeileOdd && ARow % 2 == 0) grund = vcl::toQColor(15658734);
        // Set after the row shading, so a value that was not stored stays visible on even rows
        // too.
        if (nichtGeschrieben) grund = QColor(255, 244, 176);
        schrift = null ? kNullFarbe : vcl::toQColor(wertSchrift);
    }
    p->fillRect(r, grund);
    p->setPen(linie);
    // Title and name cells keep both lines whatever the view options say.
    const bool fest = ARow == 0 || ACol == 0;
    if (ansicht.rahmenZ || fest) p->drawLine(r.left(), r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    if (ansicht.rahmenS || fest) p->drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setItalic(null && ARow > 0 && ACol > 0);
    p->setFont(f);
    p->setPen(schrift);
    p->drawText(r.adjusted(1, -1, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                " " + ZellenText(g->Cells(ACol, ARow)));
    // Drawn last so that the frame lies over ground, lines and text.
    if (selected && ARow > 0) {
        p->setPen(vcl::toQColor(vcl::clRed));
        p->setBrush(Qt::NoBrush);
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

vcl::TStringGrid* ListenGitter(QWidget* dialog, const char* name, int spalten, const QRect& lage) {
    auto* g = new vcl::TStringGrid(dialog, spalten, 2);
    g->setObjectName(name);
    g->setGeometry(lage);
    g->setDefaultRowHeight(18);
    g->setGridLines(false);
    g->DefaultDrawing = false;
    return g;
}

QStringList ListenOptionen() {
    return {"     Optionen:",
            "Rahmen in Spalten anzeigen",
            "Rahmen in Zeilen anzeigen",
            "Zeilen unterschiedlich einfärben",
            "Immer oberste Zeile zeigen",
            "Erstes Feld ist Indexfeld (Schutz)",
            "Nach Ändern/Neu autom. beenden"};
}

void SchutzHinweis(QWidget* dialog, const char* bildName, const char* textName, int x, int y, vcl::TImage*& bild,
                   vcl::TLabel*& text) {
    bild = bau::icon(dialog, bildName, "Erstes Feld/Field ist Indexfeld und daher geschützt.", x, y,
                     bau::bild(bau::Symbol::Warnung));
    bild->setCursor(Qt::ArrowCursor);
    text = bau::label(dialog, textName, "Erstes Feld ist INDEX und daher geschützt (siehe Optionen links oben)", x + 26,
                      y, 480);
    text->setFontColor(vcl::clRed);
}

NaviBilder NaviReiheBauen(vcl::TPanel* reihe, const std::array<std::pair<const char*, const char*>, 7>& namenUndHints) {
    using bau::Symbol;
    // The order here must match both namenUndHints and the members of NaviBilder, since all three
    // are joined by position alone.
    static const Symbol symbole[] = {Symbol::Erster,    Symbol::Zurueck,   Symbol::Loeschen, Symbol::Aktualisieren,
                                     Symbol::Eintragen, Symbol::Vor,       Symbol::Letzter};
    vcl::TImage* bilder[7] = {};
    // The pictures stand 24 pixels apart, at x = 2, 26, 50 and so on up to 146.
    for (int i = 0; i < 7; ++i)
        bilder[i] = bau::icon(reihe, namenUndHints[i].first, QString::fromUtf8(namenUndHints[i].second), 2 + 24 * i, 1,
                              bau::bild(symbole[i]));
    return {bilder[0], bilder[1], bilder[2], bilder[3], bilder[4], bilder[5], bilder[6]};
}

bool SeitenZeileGueltig(int k, int letzte) {
    if (k >= 1 && k <= letzte) return true;
    vcl::MsgBox("Indexfehler!?\r\r" + QStringLiteral("Aktueller Index\t: %1\r").arg(k) +
                    QStringLiteral("Bereich von-bis\t: 0 bis %1").arg(letzte),
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    return false;
}

// With 5 grid rows, row 3 gives 2 and row 1 wraps to 4. With the title row alone the result is 0,
// which SeitenZeileGueltig refuses.
int ZeileZurueck(int k, int anzahl) { return k < 2 ? anzahl - 1 : k - 1; }

// With 5 grid rows, row 4 wraps to 1 and never to the title row.
int ZeileVor(int k, int anzahl) { return k + 1 > anzahl - 1 ? 1 : k + 1; }

}  // namespace pelsamo
