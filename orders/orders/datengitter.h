#pragma once
// How a cell of the three order data grids looks (the displayed order, the
// fixed part and the edit grid of the page "Daten"): a pure decision over the
// grid's record in cell (1,0), the row's field and the window options. The
// painter in datengitter_maler.cpp only carries it out.

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>

namespace kortavel {

enum class DatenGitter { Anzeige, Oben, Unten };

// Field lists of the grids: the displayed order and the fixed part (drawing and clicks).
inline const QString kFelderAnzeige =
    QStringLiteral("|1|3|7|6|10|14|4|5|9|2|8|18|15|12|11|16|19|17|13|22|21|20|23|24|25|26|27|28|29|30|||");
inline const QString kFelderObenZeichnen = QStringLiteral("|1|3|7|6|10|14|28|29|30|31|32|33|34|35|||");
inline const QString kFelderObenKlick = QStringLiteral("|1|3|7|6|10|14|29|30|31|32|33|34|35|||");

// Field shown in row `zeile` by a field order list: entry zeile+1 as a number, else zeile+1.
int DatenFeld(const QString& feldListe, int zeile);
// Row of `feld` in a field order list among `zeilen` rows; -1 when none shows it.
int DatenZeile(const QString& feldListe, int feld, int zeilen);
// Whether a field list "|a|b|...|" holds field `feld`.
bool FeldInListe(const QString& liste, int feld);

// What the drawing reads of the main window, taken once per paint.
struct DatenAnsicht {
    QString zTAuftrag;       // title record
    QString zStandortListe;  // site records as comma text
    QStringList lzStatus;    // status list, index = status code
    bool oDebug = false, oAufFarbe = false, oHoeheTxt = false, oTerminF = false;
    bool oBold_A2 = false, oBold_B2 = false, oStandorte = false;
    bool letzteSichtbar = false;  // panel of last edited orders shown (displayed grid only)
    int bildAnzahl = 30;          // pictures in the small symbol list
};

// The cell as the painter draws it. Colours are 0x00BBGGRR.
struct DatenZelle {
    QString text;             // drawn with a leading blank
    int grund = 0xFFFFFF;     // background
    int schrift = 0;          // text colour
    bool fett = false;
    int bild = -1;            // picture of the small symbol list before the text
    int bildGross = -1;       // picture of the large symbol list before the text
    int bildY = 2;            // picture offset from the cell's top (left is always 2)
    int einzug = 0;           // left edge moved before the text
    bool weissUnterBild = false;  // whole cell white before the picture, B only behind the text
    bool mehrzeilig = false;  // order text in a tall row: word wrap, carriage returns kept
};

// The age label "Anzahl Tage" beside the fixed part.
struct AlterAnzeige {
    QString text;
    int grund = 0;
    int schrift = 0;
};

// Widths of the title column: the displayed order's grid, the two grids of the page "Daten".
inline constexpr int kTitelBreiteAnzeige = 110;
inline constexpr int kTitelBreiteDaten = 140;

// The title of row `zeile` showing field `feld`; debug mode puts the row and field numbers in front.
QString DatenTitel(const QString& zTAuftrag, bool debug, int zeile, int feld);
// The width the title column needs to show `titel` whole, as the painter draws it in `schrift`.
int DatenTitelBreite(const QFont& schrift, const QString& titel);

// Decision for column `spalte` (0 titles, 1 values) of row `zeile` showing field `feld`.
// `hoherText`: the order text row is taller than the others; `aktiv`: the grid is enabled.
DatenZelle DatenZelleEntscheiden(const DatenAnsicht& a, DatenGitter gitter, const QString& record, int zeile, int feld,
                                 int spalte, bool aktiv, bool hoherText, const QDateTime& jetzt);

// Age of the order (stamp code 51 of the record) and its label colours.
AlterAnzeige AlterEntscheiden(const QString& record);

}  // namespace kortavel
