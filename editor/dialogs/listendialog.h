#pragma once
// What the record and field dialogs share: both show one row of a page (a
// record, a column) as a vertical list with a name column and a value column,
// step through the page's rows and share the view options.

#include "platform/components.h"

#include <QStringList>

#include <array>
#include <utility>

class QPainter;

namespace pelsamo {

// The list's view options.
struct ListenAnsicht {
    bool rahmenS = true;   // lines between the columns
    bool rahmenZ = false;  // lines between the rows
    bool zeileOdd = true;  // every second row shaded
};

// Paints cell (ACol, ARow) of the list `g`: the title row, the name column and
// the values. `wertSchrift` is the text colour of a value cell, `nameGrau` greys
// a name cell (a protected key). Colours are RGB values as vcl::clRed.
// `nichtGeschrieben`: a value a refused change did not store, on a pale yellow ground.
// `null`: the value cell holds NULL, drawn as every grid of database values draws it.
void ListenZelleZeichnen(const vcl::TStringGrid* g, int ACol, int ARow, QPainter* p, const QRect& rect, bool selected,
                         const ListenAnsicht& ansicht, int wertSchrift, bool nameGrau, bool nichtGeschrieben = false,
                         bool null = false);

// The list grid at `lage` with `spalten` columns: rows 18 pixels high, no grid
// lines, every cell painted by the dialog.
vcl::TStringGrid* ListenGitter(QWidget* dialog, const char* name, int spalten, const QRect& lage);

// The captions of the option list both dialogs share (header first), in the
// order of the flags: frames in columns, in rows, shaded rows, top row, first
// field protected, close after a change.
QStringList ListenOptionen();

// The notice at (x, y) that the first field is protected (a picture and a red
// text, hidden by the dialog while it is not); the picture is no command.
void SchutzHinweis(QWidget* dialog, const char* bildName, const char* textName, int x, int y, vcl::TImage*& bild,
                   vcl::TLabel*& text);

// The navigation row of the dialog: first, back, delete, refresh, write, next
// and last, from left to right on `reihe`, each with its name and hint.
struct NaviBilder {
    vcl::TImage *start, *zurueck, *loeschen, *refresh, *ok, *vor, *ende;
};
NaviBilder NaviReiheBauen(vcl::TPanel* reihe, const std::array<std::pair<const char*, const char*>, 7>& namenUndHints);

// Whether row `k` of the page's grid is a row of data (1 to `letzte`); says
// "Indexfehler!?" with both when it is not.
bool SeitenZeileGueltig(int k, int letzte);

// The page row before or after row `k` among the `anzahl` grid rows of the page
// (title row included); past either end it wraps round.
int ZeileZurueck(int k, int anzahl);
int ZeileVor(int k, int anzahl);

}  // namespace pelsamo
