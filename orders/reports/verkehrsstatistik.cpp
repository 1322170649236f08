/*
 * Sorts evaluation lines into a table of status by period slot and draws such a table as an image.
 * Slots and statuses both count from 1; row 0 of each table holds the sum over all statuses, and
 * slot 0 means that no slot fits. VerkehrsSpalten gives the number of slots for a period kind, and
 * counting, labels and drawing all depend on it. A table must therefore be drawn with the same
 * datumArt it was counted with.
 */
#include "orders/reports/verkehrsstatistik.h"

#include <QPainter>

#include "common/dateipipe.h"
#include "common/zeitstempel.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/auswertung.h"
#include "platform/datetime.h"

namespace kortavel {

namespace {

// Splits a 0x00BBGGRR value, where red is the low byte: 0x0000FF becomes pure red, while QColor's
// own integer form would read it as blue.
QColor BgrFarbe(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Returns the slot from 1 upwards. Hours are shifted by one, so 13:45 falls into slot 14 and
// midnight into slot 1; Qt already counts weekdays from Monday = 1. An unknown kind gives 0, which
// the caller discards.
int Slot(int datumArt, const QDate& d, const QTime& t) {
    switch (datumArt) {
    case 0: return t.hour() + 1;
    case 1: return d.dayOfWeek();
    case 2: return d.day();
    case 3: return vcl::IsoWeek(d);
    case 4: return d.month();
    default: return 0;
    }
}

}  // namespace

// An unknown kind has 0 slots, which leaves the tables empty and the graphic without columns.
int VerkehrsSpalten(int datumArt) {
    static const int n[] = {24, 7, 31, 53, 12};
    return datumArt >= 0 && datumArt < 5 ? n[datumArt] : 0;
}

// Returns one label per slot, in slot order, so label i - 1 belongs to slot i. The number of
// labels must agree with VerkehrsSpalten.
QStringList VerkehrsBeschriftung(int datumArt, bool bericht) {
    QStringList l;
    switch (datumArt) {
    case 0:
        for (int i = 0; i < 24; ++i) l << QString::number(i).rightJustified(2, u'0');
        break;
    case 1:
        for (int i = 1; i <= 7; ++i) l << vcl::GermanWeekday(i, false);
        break;
    case 2:
        for (int i = 1; i <= 31; ++i) l << QString::number(i);
        break;
    case 3:
        for (int i = 1; i <= 53; ++i) {
            // Only weeks 1, 5, 10 and so on to 50, and 53, are numbered, because 53 numbers would
            // not fit side by side. The others get a dot in the report and stay blank in the
            // graphic.
            const bool nummer = i == 1 || i == 53 || i % 5 == 0;
            l << (nummer ? QString::number(i) : bericht ? QStringLiteral(".") : QString());
        }
        break;
    case 4:
        for (int i = 1; i <= 12; ++i) l << vcl::GermanMonth(i, false);
        break;
    default:
        break;
    }
    return l;
}

// Makes one pass over the lines. The status filter comes before the date check, so unlesbar counts
// only lines of the chosen status, while zeilen is the number of all lines passed in.
VerkehrsTabellen VerkehrsZaehlen(const QStringList& zeilen, int datumArt, int statusFilter) {
    VerkehrsTabellen t;
    t.zeilen = int(zeilen.size());
    const int spalten = VerkehrsSpalten(datumArt);
    for (const QString& zeile : zeilen) {
        const int s = StatusTexte(kStatusPosition, 0, common::DateiPipe(common::kPipeLesen, feld::Status, zeile)) + 1;
        if (statusFilter >= 1 && s != statusFilter) continue;
        QDate d;
        QTime u;
        const QString feld3 = common::DateiPipe(common::kPipeLesen, feld::DatumZeit, zeile).left(20);
        if (!AuftragsZeitpunkt(feld3, d, u)) {
            ++t.unlesbar;
            continue;
        }
        const int c = Slot(datumArt, d, u);
        if (c < 1 || c > spalten) continue;
        bool ok = false;
        qint64 tage = common::ZeitStempel(51, zeile).toLongLong(&ok);
        // An order whose duration can't be read as a number still counts as an order but adds no
        // days.
        if (!ok) tage = 0;
        // A line whose status is not among the known ones goes into the sum row only. The maxima
        // are taken from the single statuses because those are what the graphic draws; the larger
        // sums would flatten every bar.
        if (s >= 1 && s <= kStatusAnzahl) {
            t.maxAnzahl = std::max(t.maxAnzahl, ++t.anzahl[size_t(s)][size_t(c)]);
            t.maxDauer = std::max(t.maxDauer, t.dauer[size_t(s)][size_t(c)] += tage);
        }
        ++t.anzahl[0][size_t(c)];
        t.dauer[0][size_t(c)] += tage;
    }
    return t;
}

QImage VerkehrsGrafik(const VerkehrsTabellen& t, int breite, int hoehe, const VerkehrsAnsicht& a) {
    // An image with a side of 0 would be null and could not be painted on.
    const int W = std::max(breite, 1), H = std::max(hoehe, 1);
    QImage bild(W, H, QImage::Format_RGB32);
    const QColor hinter = a.dunkel ? QColor(128, 128, 128) : QColor(238, 255, 238);
    const QColor vorder = a.dunkel ? Qt::white : Qt::black;
    bild.fill(hinter);
    QPainter p(&bild);
    p.setFont(QFont(QStringLiteral("Arial"), 8));

    const int N = VerkehrsSpalten(a.datumArt);
    const qint64 M = a.bezug == 1 ? t.maxDauer : t.maxAnzahl;
    const int L = a.legende ? 110 : 20, R = W - 10, T = 20, B = H - 20;
    // Whole pixels per slot, so all columns are equally wide. At a width of 600 with legend the
    // axis spans 480 pixels: 24 hours get 20 each, 53 weeks get 9 and leave 3 unused at the right.
    const double w = N > 0 ? double(std::max(R - L, 1) / N) : 0;
    // fractional: a maximum above the plot height still reaches the top
    const double v = M > 0 ? double(std::max(B - T, 1)) / double(M) : 0;

    p.setPen(QPen(vorder, 2));
    p.drawLine(L, T, L, B);
    p.drawLine(L, B, R, B);

    p.setPen(vorder);
    p.drawText(QRect(L, 2, 50, 18), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               QStringLiteral("Max: ") + QString::number(M));
    const QRect statusRect(L + 50, 2, 150, 18);
    p.fillRect(statusRect, Qt::white);
    p.setPen(QColor(128, 0, 0));
    p.drawText(statusRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               QStringLiteral(" Status: ") + a.statusText + u' ');

    if (a.legende) {
        // The legend has its own fixed names and colours, while the series take theirs from
        // StatusTexte. A change of status colours has to be made in both.
        const struct {
            const char* name;
            QColor fuellung, schrift;
        } legende[] = {{"Erledigt", {0, 255, 0}, Qt::black},         {"In Arbeit", {0, 128, 0}, Qt::white},
                       {"Offen", {255, 0, 0}, Qt::white},            {"Storniert", {192, 192, 192}, {128, 128, 128}},
                       {"Teilerledigt", {255, 255, 0}, Qt::black},   {"Wartet", {255, 0, 255}, Qt::white},
                       {"Weitergeleitet", {0, 255, 255}, Qt::black}, {"Gesperrt", {128, 128, 0}, Qt::white}};
        for (int i = 0; i < 8; ++i) {
            const QRect box(1, 1 + 20 * i, 90, 20);
            p.fillRect(box, legende[i].fuellung);
            p.setPen(legende[i].schrift);
            p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::fromUtf8(legende[i].name));
        }
    }

    const QStringList beschriftung = VerkehrsBeschriftung(a.datumArt, false);
    auto mitte = [&](int i) { return (i - 1) * w + L + w / 2; };
    p.setPen(QPen(vorder, 1));
    for (int i = 1; i <= N; ++i) {
        const double x = mitte(i);
        const QString text = beschriftung.value(i - 1);
        if (!text.isEmpty())
            p.drawText(QRect(int(x - w / 2 + 1), B + 5, std::max(int(w) - 2, 1), 22),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
        p.drawLine(int(x), B + 1, int(x), B + 4);
    }

    const int legendenZeile = 141;
    for (int k = 1; k <= kStatusAnzahl; ++k) {
        if (a.statusFilter != 0 && a.statusFilter != k) continue;
        const auto& reihe = a.bezug == 1 ? t.dauer[size_t(k)] : t.anzahl[size_t(k)];
        const QColor farbe = BgrFarbe(StatusTexte(kStatusFarbeVonCode, k, QString()));
        QPointF vorher(L, B);
        for (int j = 1; j <= N; ++j) {
            const qint64 x = reihe[size_t(j)];
            // Empty slots are skipped, except for lines, which have to come down to the axis there
            // instead of running straight on to the next value.
            if (x == 0 && a.anzeige != 1) continue;
            const double xm = mitte(j);
            const int y = int(B - x * v);
            switch (a.anzeige) {
            case 1: {
                p.setPen(QPen(farbe, 1));
                const QPointF jetzt(int(xm), y);
                p.drawLine(vorher, jetzt);
                vorher = jetzt;
                break;
            }
            case 2: p.fillRect(QRect(QPoint(int(xm - w / 2 + 1), y - 2), QPoint(int(xm + w / 2 - 1), y)), farbe); break;
            case 3:
                p.setPen(QPen(vorder, 1));
                p.setBrush(farbe);
                p.drawRect(QRect(QPoint(int(xm) - 3, y - 3), QPoint(int(xm) + 3, y + 3)));
                p.setBrush(Qt::NoBrush);
                break;
            // Bars of different statuses share the full slot width, so a later status is painted
            // over an earlier one. With w = 20 and a centre at 120 the bar covers 111 to 129,
            // leaving a one-pixel gap to the next.
            default: p.fillRect(QRect(QPoint(int(xm - w / 2 + 1), y), QPoint(int(xm + w / 2 - 1), B)), farbe); break;
            }
            if (a.beschrift && x > 0) {
                // The number normally stands above its value. With the legend shown it moves below
                // for values at y = 161 or higher up, which is level with the legend boxes;
                // without it, only when fewer than 18 pixels remain above.
                const bool oben = a.legende ? y > legendenZeile + 20 : y - 18 >= 0;
                const QRect r = oben ? QRect(QPoint(int(xm) - 30, y - 18), QPoint(int(xm) - 2, y - 2))
                                                                     : QRect(QPoint(int(xm) - 30, y + 1), QPoint(int(xm) - 2, y + 16));
                // Clears the ground behind the number, which would otherwise be unreadable across
                // bars and lines already drawn.
                p.fillRect(r, hinter);
                p.setPen(farbe);
                p.drawText(r, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(x));
            }
        }
    }
    return bild;
}

}  // namespace kortavel
