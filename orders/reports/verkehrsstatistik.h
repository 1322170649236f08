#pragma once
// Traffic statistics: the orders of the last evaluation (Auswertung.txt) counted
// per period slot (hour, weekday, day of month, ISO week, month) and per status,
// with the days each order ran; the drawn graphic and the report text.

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

namespace kortavel {

// Rows: 0 all statuses, 1..8 one status each. Cells 1..53: the period slots.
struct VerkehrsTabellen {
    std::array<std::array<qint64, 54>, 9> anzahl{};
    std::array<std::array<qint64, 54>, 9> dauer{};  // days the orders ran
    qint64 maxAnzahl = 0, maxDauer = 0;             // over the status rows 1..8
    int zeilen = 0;                                 // lines loaded
    int unlesbar = 0;                               // lines skipped: no readable date (the sum line too)
};

// Slots of a period kind: 24 hours, 7 weekdays, 31 days, 53 weeks, 12 months; 0 otherwise.
int VerkehrsSpalten(int datumArt);
// Slot labels, one per slot; the report's week labels are sparser than the graphic's.
QStringList VerkehrsBeschriftung(int datumArt, bool bericht);

// Counts the lines of Auswertung.txt. statusFilter 0 all, else only that status row.
VerkehrsTabellen VerkehrsZaehlen(const QStringList& zeilen, int datumArt, int statusFilter);

struct VerkehrsAnsicht {
    int datumArt = 0, statusFilter = 0, anzeige = 0, bezug = 0;  // anzeige: 0 bars, 1 line, 2 strokes, 3 points
    bool legende = true, beschrift = true, dunkel = false;
    QString statusText;  // the filter's caption for the header
};
// Draws the graphic on an image of the given size.
QImage VerkehrsGrafik(const VerkehrsTabellen& t, int breite, int hoehe, const VerkehrsAnsicht& a);

}  // namespace kortavel
