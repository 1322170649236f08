#pragma once
// The records page's pieces that do not need the window: the mask's table
// swap, the reading of a mask into the records grid and its field list in one
// pass, and the painting rules of the editor's result grids (records, fields,
// users), which keep each row as one pipe record in column 0.

#include <QColor>
#include <QString>

class QPainter;
class QRect;

namespace vcl {
class TListBox;
class TStringGrid;
}  // namespace vcl

namespace pelsamo {

struct DatensatzHerkunft;

// The mask with the table after its first "FROM " (case-sensitive) replaced by
// `tabelle`, quoted with `hochkomma`; what follows the old table name stays.
// A mask without "FROM " comes back unchanged (trimmed).
QString MaskeMitTabelle(const QString& maske, const QString& tabelle, const QString& hochkomma);

// Runs the read mask once, streaming, and fills the records grid (cell (0, r)
// the pipe record of row r of carried values, common/wertweg.h; the grid is
// flagged so; at least one data row) and the twelve items of the
// field list from that one result. On failure grid and list stay as they were;
// the result is then "db_fehler", "sql_befehl?" or "sql_error" (reported like
// every read of the data layer). Else the count text "|rows|columns||", and
// `herkunft` (when given) tells where the rows come from.
QString DatensaetzeLesen(const QString& sql, vcl::TStringGrid* gitter, vcl::TListBox* felder,
                         DatensatzHerkunft* herkunft = nullptr);

// How one cell of a result grid is painted.
struct ZellBild {
    QColor hintergrund{255, 255, 255};
    QColor schrift{0, 0, 0};
    QColor linie{166, 202, 240};
    bool linieUnten = false;
    bool linieRechts = false;
    bool rechtsEinwaerts = false;  // the right edge taken one pixel in
    QString text;                  // drawn after one blank
    int sortMarke = 0;             // 1 ascending, 2 descending (title cell of the sorted column)
    bool markiert = false;         // a red frame for a selected cell
    bool kursiv = false;           // NULL: "(NULL)" in italics, apart from that text
};

// The colour of a NULL, drawn in italics in every grid of database values, so that
// it is told from the text "(NULL)" (black, upright).
inline const QColor kNullFarbe{128, 128, 128};

// Background, frame lines and text of a cell as `z` gives them; the sort mark and
// the frame of a selected cell are left to the caller.
void ZelleMalen(QPainter* p, const QRect& rect, const ZellBild& z);

// Painting options of a result grid and its sort state.
struct GitterAnsicht {
    bool rahmenSpalten = false;  // "Rahmen in Spalten anzeigen"
    bool rahmenZeilen = false;   // "Rahmen in Zeilen anzeigen"
    bool zeilenFarbig = false;   // "Zeilen unterschiedlich einfärben"
    int sortSpalte = 0;          // 0: none
    bool absteigend = false;
};

// What one line of a grid cell shows of a value: its first kZellenZeichen
// characters at most (no cell is wider). Text shaping lays out all it is given,
// a stored megabyte at every repaint otherwise.
inline constexpr qsizetype kZellenZeichen = 1000;
QString ZellenText(const QString& wert);

// The look of cell (spalte, zeile); `record` is the pipe record in column 0 of that
// row, the cell's text the start of its value as it was (ZellenText), trimmed; a
// NULL "(NULL)" in kNullFarbe and italics.
ZellBild GitterZelle(int spalte, int zeile, const QString& record, bool aktiv, bool markiert, const GitterAnsicht& a);

}  // namespace pelsamo
