// Draws a cell of the order list or the incoming-orders grid as decided by
// ListenZelleEntscheiden. Edges follow the grid's convention: right and bottom
// are one past the last pixel.

#include "common/gridfunktionen.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "platform/gridzelle.h"
#include "platform/services.h"

#include <QDataStream>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <array>

#include <exception>

namespace kortavel {

namespace {

// Draws one grid cell per event. The handler gathers the window's settings into a ListenAnsicht,
// takes the row's record from column 0, lets ListenZelleEntscheiden turn both into a ListenZelle
// and paints that. Painting runs from ground and image through lines and text to the frames, and
// later steps cover earlier ones. Two static stores outlast a call: the record decoded last, and
// the four font faces with their laid-out texts.
struct Kante {
    int l, t, r, b;
};

QColor MalFarbe(int c) { return vcl::toQColor(c); }

void KanteFuellen(QPainter* p, const Kante& k, int farbe) {
    // An empty or inverted rectangle paints nothing. Very narrow cells produce one: with l = 0 and
    // r = 2 the text field runs from 1 to 0.
    if (k.r > k.l && k.b > k.t) p->fillRect(QRect(k.l, k.t, k.r - k.l, k.b - k.t), MalFarbe(farbe));
}

void Rahmen(QPainter* p, const Kante& k, int farbe) {
    if (k.r - k.l < 1 || k.b - k.t < 1) return;
    p->setPen(MalFarbe(farbe));
    p->setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the size it is given, hence the -
    // 1: l = 10 and r = 20 colour the columns 10 to 19.
    p->drawRect(k.l, k.t, k.r - k.l - 1, k.b - k.t - 1);
}

void Linie(QPainter* p, int x1, int y1, int x2, int y2, int farbe) {
    p->setPen(MalFarbe(farbe));
    p->drawLine(x1, y1, x2, y2);
}

// Height 0 or the list's own height draws the image unscaled; another height stretches it
// vertically only. A missing list or an index out of range draws nothing.
void BildMalen(QPainter* p, const vcl::TImageList* bilder, int index, int x, int y, int hoehe = 0) {
    if (!bilder || index < 0 || index >= bilder->Count()) return;
    if (hoehe <= 0 || hoehe == bilder->Height()) {
        bilder->Draw(p, x, y, index);
        return;
    }
    const QPixmap bild = bilder->GetBitmap(index);
    p->drawPixmap(QRect(x, y, bilder->Width(), hoehe), bild);
}

// The grid paints a row's cells one after another: the row's record is decoded
// once for all of them. The bytes are kept to compare, so a changed row is never
// taken for the one decoded before.
const QString& ZeilenRecord(QByteArrayView roh) {
    // Only one record is held, so the reference returned shows another row's text once the
    // function is called with other bytes.
    static QByteArray letzteBytes;
    static QString letzterRecord;
    if (roh != QByteArrayView(letzteBytes)) {
        letzteBytes = roh.toByteArray();
        letzterRecord = vcl::ZelleText(roh);
    }
    return letzterRecord;
}

// The list's font in one of its four faces, and the texts drawn in it laid
// out once: a repaint draws the same few hundred texts again, and laying out a
// text costs more than drawing it.
struct Schrift {
    QFont font;
    qreal hoehe = 0;
    // Mutable, because ZellenSchrift hands the faces out as const while drawing still fills this
    // store.
    mutable QHash<QString, QStaticText> texte;

    const QStaticText& text(const QString& t) const {
        auto it = texte.constFind(t);
        if (it != texte.constEnd()) return *it;
        // a list scrolled through far brings ever new texts
        if (texte.size() >= 20000) texte.clear();
        QStaticText neu(t);
        // Without this, QStaticText guesses the format, and a text that looks like markup would
        // lose its tags.
        neu.setTextFormat(Qt::PlainText);
        neu.setPerformanceHint(QStaticText::AggressiveCaching);
        neu.prepare(QTransform(), font);
        return *texte.insert(t, neu);
    }
};

const Schrift& ZellenSchrift(bool fett, bool kursiv) {
    // Built on the first call, when the application that fonts need is running. Bit 0 of the index
    // is bold and bit 1 italic, so bold italic is face 3.
    static const std::array<Schrift, 4> schriften = [] {
        std::array<Schrift, 4> s;
        for (int i = 0; i < 4; ++i) {
            s[size_t(i)].font = QFont(QStringLiteral("Arial"));
            s[size_t(i)].font.setPointSize(8);
            s[size_t(i)].font.setBold(i & 1);
            s[size_t(i)].font.setItalic(i & 2);
            s[size_t(i)].hoehe = QFontMetricsF(s[size_t(i)].font).height();
        }
        return s;
    }();
    return schriften[size_t((fett ? 1 : 0) | (kursiv ? 2 : 0))];
}

}  // namespace

void ListenZelleMalen(QPainter* p, const QRect& rect, const ListenZelle& z, const vcl::TImageList* bilder,
                      int titelHoehe) {
    if (!z.zeichnen) return;
    // QRect::right() is the last pixel itself, so the edge one past it is computed from left and
    // width.
    Kante k{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    if (z.titel) --k.r;
    KanteFuellen(p, k, z.grund);
    if (!z.titel && z.bild >= 0) {
        if (z.bildQuadrat) KanteFuellen(p, {k.l + 4, k.t + 4, k.l + 14, k.t + 14}, vcl::clWhite);
        BildMalen(p, bilder, z.bild, k.l + z.bildX, k.t + z.bildY);
    }
    // From here on the left edge moves inwards: the lines start after randLinks, text and frames
    // also after einzug. With l = 0, r = 100, randLinks 20 and einzug 5 the text field spans 26 to
    // 98, which leaves the lines in the last pixel row and column uncovered.
    k.l += z.randLinks;
    if (z.linieUnten) Linie(p, k.l, k.b - 1, k.r - 1, k.b - 1, kLinienFarbe);
    if (z.linieRechts) Linie(p, k.r - 1, k.t, k.r - 1, k.b, kLinienFarbe);
    k.l += z.einzug;

    const Kante textFeld{k.l + 1, k.t, k.r - 2, k.b - 1};
    KanteFuellen(p, textFeld, z.hintergrund);
    const Schrift& schrift = ZellenSchrift(z.fett, z.kursiv);
    p->setFont(schrift.font);
    const QRect clip(textFeld.l, k.t, qMax(0, textFeld.r - textFeld.l), k.b - k.t);
    p->save();
    // Intersecting keeps the clip the painter already has; the restore below lifts this one, so
    // the frames can reach beyond the text field.
    p->setClipRect(clip, Qt::IntersectClip);
    p->setPen(MalFarbe(z.schrift));
    // one line, centred on its height, from its top left corner
    const QPointF oben(clip.left(), clip.top() + (clip.height() - schrift.hoehe) / 2);
    const QStaticText& text = schrift.text(u' ' + z.text);
    p->drawStaticText(oben, text);
    if (!z.suffix.isEmpty()) {
        p->setPen(MalFarbe(kSuffixFarbe));
        p->drawStaticText(oben + QPointF(text.size().width(), 0), schrift.text(z.suffix));
    }
    p->restore();

    // Holds the rectangle the terminRahmen goes on: the text field without an escalation frame,
    // the outer edge at 1, one pixel further in at 2.
    Kante zuletzt = textFeld;
    const Kante aussen{k.l, k.t, k.r - 1, k.b - 1};
    if (z.eskalationsRahmen > 0) {
        Rahmen(p, aussen, vcl::clRed);
        zuletzt = aussen;
        if (z.eskalationsRahmen > 1) {
            zuletzt = {aussen.l + 1, aussen.t + 1, aussen.r - 1, aussen.b - 1};
            Rahmen(p, zuletzt, vcl::clRed);
        }
    }
    if (z.terminRahmen) Rahmen(p, zuletzt, z.hintergrund);
    // Drawn after the red frame on the same rectangle, so blue replaces the outer red; at 2 the
    // inner frame is not touched by it.
    if (z.auswahlRahmen) Rahmen(p, aussen, vcl::clBlue);
    if (z.sortBild >= 0) {
        const Kante marke{k.l + 1, k.t + 1, k.r - 2, k.b - 2};
        // In a title cell as high as titelHoehe the image fills the marker's height: at 20 both
        // are 17.
        BildMalen(p, bilder, z.sortBild, marke.r - 15, k.t + 1, titelHoehe - 3);
        Rahmen(p, marke, z.sortFarbe);
    }
}

ListenAnsicht ListenAnsichtAus(const TForm1& f) {
    ListenAnsicht a;
    a.zFeldAuftrL = f.zFeldAuftrL;
    a.zStandortListe = f.zStandortListe;
    a.zUngelesen = f.zUngelesen;
    a.zSuche = f.frm1_edSuche ? f.frm1_edSuche->Text() : QString();
    a.lzStatus = f.lzStatus;
    a.iListeSpalte = f.iListeSpalte;
    a.oListeSort = f.oListeSort;
    a.oKursiv = f.oKursiv;
    a.oRahmenZ = f.oRahmenZ;
    a.oRahmenS = f.oRahmenS;
    a.oStandorte = f.oStandorte;
    a.oFarbReduz = f.oFarbReduz;
    a.oBold_B1 = f.oBold_B1;
    a.oBold_A1 = f.oBold_A1;
    a.oZelleFarbe = f.oZelleFarbe;
    a.oGrossKl = f.oGrossKl;
    a.oDebug = f.oDebug;
    a.bildAnzahl = f.frm1_imgSymboleS->Count();
    a.bildBreite = f.frm1_imgSymboleS->Width();
    return a;
}

// Equal settings give equal bytes, and strings are written with their length, so neighbouring ones
// cannot run together. A field added to ListenAnsicht must be streamed here too, or its change
// leaves the bytes the same.
QByteArray ListenAnsichtStand(const ListenAnsicht& a) {
    QByteArray stand;
    QDataStream s(&stand, QIODevice::WriteOnly);
    s << a.zFeldAuftrL << a.zStandortListe << a.zUngelesen << a.zSuche << a.lzStatus << a.iListeSpalte << a.oListeSort
      << a.oKursiv << a.oRahmenZ << a.oRahmenS << a.oStandorte << a.oFarbReduz << a.oBold_B1 << a.oBold_A1
      << a.oZelleFarbe << a.oGrossKl << a.oDebug << a.bildAnzahl << a.bildBreite;
    return stand;
}

void TForm1::frm1_grd1_ListeDrawCell(QObject* Sender, int ACol, int ARow, QPainter* Canvas, const QRect& Rect,
                                     bool Selected) {
    // Qt does not support exceptions passing through its event handling, so they end here.
    try {
        auto* grid = qobject_cast<vcl::TStringGrid*>(Sender);
        if (!grid || !Canvas) return;
        const ListenAnsicht a = ListenAnsichtAus(*this);
        const int feldNr = common::SpaltenFeld(zFeldAuftrL, ACol);
        const ListenZelle z = ListenZelleEntscheiden(a, ZeilenRecord(grid->model()->cellBytes(0, ARow)), ARow, feldNr,
                                                     Rect.width(), Rect.height(), Selected);
        ListenZelleMalen(Canvas, Rect, z, frm1_imgSymboleS, grid->RowHeights(0));
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd1_ListeDrawCell()"));
    }
}

}  // namespace kortavel
