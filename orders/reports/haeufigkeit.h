#pragma once
// Frequency analyses over the order list: how often each value of chosen order
// fields occurs (Analyse), and how the entry dates spread over days of the month,
// months and ISO weeks (Durchschnittstatistik). The counting is pure; the
// reports go through the rich-text writer and the export.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace vcl {
class TRichEdit;
}

namespace kortavel {

struct HaeufigkeitsWert {
    QString wert;
    int anzahl = 0;
    int prozent = 0;  // share of all counted values, whole percent (truncated)
};

// The field mask of an analysis type (1 categories, 2 report kinds, 3 priorities,
// 4 site and rooms, 5 status, other: field 7).
QString AnalyseMaske(int typ);

// Counts the values of every field whose mask position (1-based) is not '0', over rows
// 1 .. zeilen-1 that `sichtbar` lets through. Values are trimmed and stripped of double
// quotes; an empty one counts as "[keine Angabe]". Sorted by value, case-insensitive.
QList<HaeufigkeitsWert> HaeufigkeitZaehlen(const QString& maske, int zeilen, const std::function<QString(int)>& record,
                                           const std::function<bool(int)>& sichtbar);
// "|value|count|share%|" per value: the lines of Statistik.txt.
QStringList StatistikZeilen(const QList<HaeufigkeitsWert>& werte);

// The analysis of the main window's order list. art 1: tab-separated "Anlayse.txt"
// opened in the text editor; 2: Statistik.txt for the statistics dialog; otherwise
// the RTF report "Analyse.rtf" through the export. Returns the information text, ""
// without right 12 or after a failure.
QString Analyse(int typ, int art, const QString& maske, const QString& titel, vcl::TRichEdit* rtf);

// Entry dates of the orders by day of month (1..31), month (1..12) and ISO week (1..53).
struct DatumsVerteilung {
    std::array<int, 32> tage{};
    std::array<int, 13> monate{};
    std::array<int, 54> wochen{};
    int betrachtet = 0;     // orders considered
    int ohneDatum = 0;      // of those without an entry date
    int unlesbar = 0;       // of those whose date cannot be read (skipped, never counted as today)
};
DatumsVerteilung DatumsVerteilungZaehlen(int zeilen, const std::function<QString(int)>& record,
                                         const std::function<bool(int)>& zaehlt);

// The date distribution report over the shown orders (alle false) or all loaded ones.
void Durchschnittstatistik(bool alle);

}  // namespace kortavel
