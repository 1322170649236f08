/*
 * Turns one field of a row's record into the look of a grid cell and paints that look. TerminZelle
 * and ZuordnungZelle both start from Rahmenwerk, which fetches the field and styles the title row
 * and the first column, and then set colours, alignment and pictures for the data cells. The
 * finished GitterZelle is all that GitterZelleMalen gets to know about the cell, so a new rule
 * belongs in the deciding functions. No state is kept between cells.
 */
#include "orders/background/termine_zeichnen.h"

#include <QFont>
#include <QFontMetrics>

#include "common/dateipipe.h"
#include "orders/background/termine_liste.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "orders/orders/statustexte.h"
#include "platform/components.h"

namespace kortavel {

namespace {

// All three bytes are equal, so the order 0x00BBGGRR makes no difference here.
constexpr int kLaptopGrau = 0xA0A0A0;  // RGB(160,160,160)

// Start values shared by both grids: title row, fixed column, lines, frame.
GitterZelle Rahmenwerk(const GitterAnsicht& a, const QString& record, int zeile, int spalte, bool markiert, int breite,
                       int hoehe, QString& t) {
    GitterZelle z;
    z.zeichnen = breite > 0 && hoehe > 0;
    // Columns count from 0 and fields from 1. In debug mode the title of column 2 therefore reads
    // "3: Termin".
    const int f = spalte + 1;
    t = common::DateiPipe(common::kPipeLesen, f, record);
    if (zeile == 0) {
        if (a.debug) t = QString::number(f) + QStringLiteral(": ") + t;
        z.hintergrund = kGitterFixFarbe;
    } else if (spalte == 0) {
        z.hintergrund = kGitterFixFarbe;
        z.schrift = vcl::clGray;
    }
    z.linien = a.gitter || zeile == 0 || spalte == 0;
    z.rahmen = markiert && zeile > 0 && spalte > 0;
    return z;
}

}  // namespace

// Data cells are styled by field number, so the cases depend on the field order of the title
// record. The title row and column 0 keep the look from Rahmenwerk.
GitterZelle TerminZelle(const GitterAnsicht& a, const QString& record, int zeile, int spalte, bool markiert, int breite,
                        int hoehe) {
    QString t;
    GitterZelle z = Rahmenwerk(a, record, zeile, spalte, markiert, breite, hoehe, t);
    const int f = spalte + 1;
    if (zeile > 0 && spalte > 0) {
        switch (f) {
        case 2:
            z.ausrichtung = 1;
            t = t.trimmed();
            if (a.statusFarbe && !t.isEmpty()) {
                z.hintergrund = StatusTexte(kStatusHintergrund, 0, t);
                const int schrift = StatusTexte(kStatusSchriftfarbe, 0, t);
                // A negative font colour means none is set for this status, and the start value 0
                // (black) stays.
                if (schrift >= 0) z.schrift = schrift;
            }
            break;
        case 3: {
            z.schrift = vcl::clBlue;
            // These blanks, with the one added at the end, reserve the room in which
            // GitterZelleMalen puts the due picture.
            t = QStringLiteral("      ") + t;
            const int code = TerminCode(record);
            if (code == kTerminUngueltig) {
                z.schrift = vcl::clRed;
                z.durchgestrichen = true;
            }
            // A row without a pipe, such as an empty one, holds no record and gets no picture,
            // whatever code came back.
            z.bild = record.contains(u'|') ? code : -1;
            break;
        }
        case 4:
            z.ausrichtung = 2;
            t = t.trimmed();
            if (t == QLatin1String("?")) {
                z.schrift = vcl::clGray;
            } else {
                // "-3" turns red, "0" and "5" green; text that is no number converts to 0 and is
                // green too. The added blank keeps the right-aligned number off the cell's line.
                z.schrift = t.toInt() < 0 ? vcl::clRed : vcl::clGreen;
                t += u' ';
            }
            break;
        case 5:
            if (t.contains(QLatin1String("unbekannt"))) z.schrift = vcl::clSilver;
            break;
        case 6:
        case 7:
            if (markiert && !a.statusFarbe) {
                z.schrift = vcl::clNavy;
                z.hintergrund = vcl::clSkyBlue;
            }
            // Any content in the field counts as a mark: the cell shows the picture and its text
            // is not drawn.
            if (!t.isEmpty()) {
                z.nurBild = true;
                z.bild = f == 6 ? kBildMeldung : kBildSound;
                z.bildY = 0;
            }
            break;
        case 8: z.schrift = vcl::clNavy; break;
        case 9: z.schrift = vcl::clMaroon; break;
        case 10:
        case 11: z.schrift = vcl::clRed; break;
        default: break;
        }
        // Runs after the switch, so rows 2, 4, 6 lose a background chosen there. Field 2 is spared
        // to keep its status colour.
        if (a.zeilenGr && zeile % 2 == 0 && f != 2) z.hintergrund = kZeilenGrau;
    }
    // the order text keeps its stored line breaks (bytes 143/144): a cell of one line shows blanks
    z.text = QStringLiteral(" ") + TextEinzeilig(t);
    return z;
}

GitterZelle ZuordnungZelle(const GitterAnsicht& a, const QString& record, int zeile, int spalte, bool markiert,
                           int breite, int hoehe) {
    QString t;
    GitterZelle z = Rahmenwerk(a, record, zeile, spalte, markiert, breite, hoehe, t);
    if (zeile > 0 && spalte > 0) {
        // "<wg. Laptop" does not contain "<Laptop", which is why field 2 tests for its own marker.
        const bool laptop = t.contains(QLatin1String("<Laptop"));
        switch (spalte + 1) {
        case 2:
            z.schrift = zeile == 1 ? vcl::clBlue : vcl::clNavy;
            if (t.contains(QLatin1String("<wg. Laptop"))) z.schrift = kLaptopGrau;
            break;
        case 3:
            z.schrift = vcl::clGreen;
            if (zeile == 1) z.hintergrund = vcl::clMoneyGreen;
            break;
        case 4:
            z.schrift = vcl::clBlue;
            if (t.contains(QLatin1String("<keine DB")) || t.contains(QLatin1String("<DB Error"))) z.schrift = vcl::clRed;
            // Comes after the database test, so grey wins over red when a text holds both markers.
            if (laptop) z.schrift = kLaptopGrau;
            break;
        case 5: z.schrift = laptop ? kLaptopGrau : vcl::clNavy; break;
        case 6: z.schrift = laptop ? kLaptopGrau : vcl::clMaroon; break;
        default: break;
        }
        // The stripes fall on odd rows here, on even ones in the appointment grids.
        if (a.zeilenGr && zeile % 2 == 1) z.hintergrund = kZeilenGrau;
    }
    z.text = QStringLiteral(" ") + t;
    return z;
}

void GitterZelleMalen(QPainter* p, const QRect& rect, const GitterZelle& z, const vcl::TImageList* bilder) {
    if (!z.zeichnen) return;
    // r and b lie one past the last pixel, unlike QRect::right() and bottom(), hence the "- 1" in
    // the lines below.
    const int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
    p->save();
    p->fillRect(rect, vcl::toQColor(z.hintergrund));
    // the pictures are drawn at their own size, not at the list's, and never below the cell's edge
    const bool mitBild = bilder && z.bild >= 0 && z.bild < bilder->Count();
    // The square shrinks with the cell: 12 pixels high with bildY 1 leaves a picture of 11 x 11,
    // and a cell too low for it leaves 0 and draws none.
    const int bildSeite = qMax(0, qMin(kGitterBildGroesse, b - t - z.bildY));
    auto bild = [&] {
        if (mitBild && bildSeite > 0)
            p->drawPixmap(QRect(l + z.bildX, t + z.bildY, bildSeite, bildSeite), bilder->GetBitmap(z.bild));
    };
    if (z.nurBild) {
        bild();
        p->restore();
        return;
    }
    if (z.linien) {
        p->setPen(vcl::toQColor(kGitterLinie));
        p->drawLine(l + 1, b - 1, r - 1, b - 1);
        p->drawLine(r - 1, t, r - 1, b);
    }
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSize(8);
    schrift.setStrikeOut(z.durchgestrichen);
    p->setFont(schrift);
    p->setPen(vcl::toQColor(z.schrift));
    Qt::Alignment ausrichtung = Qt::AlignVCenter;
    QRect textRect = rect;
    if (z.ausrichtung == 1) ausrichtung |= Qt::AlignHCenter;
    else if (z.ausrichtung == 2) {
        ausrichtung |= Qt::AlignRight;
        textRect.setRight(textRect.right() - 1);
    } else
        ausrichtung |= Qt::AlignLeft;
    QString text = z.text;
    if (mitBild && z.ausrichtung == 0) {
        // the blanks before the text make room for the picture; whatever the font, the text starts after it
        int vorne = 0;
        while (vorne < text.size() && text[vorne] == u' ') ++vorne;
        // In a cell starting at x = 100 with a full picture, text may begin at 100 + 3 + 16 + 2 =
        // 121. If the leading blanks end before that, they are cut and the rectangle starts at 121
        // instead.
        const int nachBild = l + z.bildX + bildSeite + 2;
        if (textRect.left() + p->fontMetrics().horizontalAdvance(text.left(vorne)) < nachBild) {
            textRect.setLeft(nachBild);
            text = text.mid(vorne);
        }
    }
    p->drawText(textRect, int(ausrichtung) | Qt::TextSingleLine, text);
    bild();
    if (z.rahmen) {
        p->setPen(vcl::toQColor(vcl::clBlue));
        p->setBrush(Qt::NoBrush);
        // Two pixels short in both directions, so the frame leaves the right and bottom lines
        // visible.
        p->drawRect(l, t, r - l - 2, b - t - 2);
    }
    p->restore();
}

}  // namespace kortavel
