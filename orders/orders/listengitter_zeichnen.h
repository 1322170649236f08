#pragma once
// How one cell of the order list (and of the incoming-orders grid) looks: the
// decision as a pure function of the row's record, the column's field and the
// list options; the painter in listengitter_maler.cpp only carries it out.
// The site colour and the message-type picture are shared with the order data grids.

#include <QString>
#include <QStringList>

class QPainter;
class QRect;

namespace vcl {
class TImageList;
}

namespace kortavel {

class TForm1;

// What the drawing reads of the main window, taken once per paint.
struct ListenAnsicht {
    QString zFeldAuftrL;     // column order list
    QString zStandortListe;  // site records as comma text
    QString zUngelesen;      // unread order numbers, each enclosed in "|"
    QString zSuche;          // text of the search edit
    QStringList lzStatus;    // status list, index = status code
    int iListeSpalte = 0;    // field number of the sort column
    bool oListeSort = false; // descending
    bool oKursiv = false, oRahmenZ = false, oRahmenS = false, oStandorte = false, oFarbReduz = false;
    bool oBold_B1 = false, oBold_A1 = false, oZelleFarbe = false, oGrossKl = false, oDebug = false;
    int bildAnzahl = 30;     // pictures in the small symbol list
    int bildBreite = 16;
};

// The cell as the painter draws it. Colours are 0x00BBGGRR; offsets are pixels
// from the cell's left edge.
struct ListenZelle {
    bool zeichnen = true;        // false: the cell has no area, nothing is drawn
    bool titel = false;          // title row: filled in the fixed colour, right edge one pixel in
    QString text;                // drawn with a leading blank
    QString suffix;              // site remark drawn in grey right behind the text
    int grund = 0xFFFFFF;        // colour the whole cell is filled with first
    int hintergrund = 0xFFFFFF;  // colour of the text area
    int schrift = 0;
    bool fett = false, kursiv = false;
    int bild = -1;               // picture before the text, -1 none
    int bildX = 2, bildY = 0;
    bool bildQuadrat = false;    // white square (4,4)-(14,14) behind the picture
    bool grundWeiss = false;     // escalation cell: the whole cell white before the picture
    int randLinks = 0;           // left edge moved before the lines (escalation cell)
    int einzug = 0;              // left edge moved before the text (picture offset)
    bool linieUnten = false, linieRechts = false;
    int eskalationsRahmen = 0;   // red frames: 2 for level 1, 1 for level 2
    bool terminRahmen = false;   // subject cell of an order with an appointment
    bool auswahlRahmen = false;  // blue frame of the selected row
    int sortBild = -1;           // title of the sort column: 20 ascending, 21 descending
    int sortFarbe = 0;
};

// The cell of field `feld` in row `zeile` (0: title row, `record` the title record)
// with the given size; `markiert` when the cell is selected.
ListenZelle ListenZelleEntscheiden(const ListenAnsicht& ansicht, const QString& record, int zeile, int feld, int breite,
                                   int hoehe, bool markiert);

// The main window's list options as the drawing reads them.
ListenAnsicht ListenAnsichtAus(const TForm1& f);
// The view in bytes that compare equal exactly when the view is the same.
QByteArray ListenAnsichtStand(const ListenAnsicht& a);
// Carries out a decided cell in `rect`; `titelHoehe` scales the sort mark.
void ListenZelleMalen(QPainter* p, const QRect& rect, const ListenZelle& z, const vcl::TImageList* bilder,
                      int titelHoehe);

// Colours and pictures the list and the data grids share.
inline constexpr int kLinienFarbe = 0xF0CAA6;  // clSkyBlue
inline constexpr int kTitelFarbe = 0xEEFFEE;   // RGB(238,255,238), the grids' fixed colour
inline constexpr int kSuffixFarbe = 0xB0B0B0;  // RGB(176,176,176)
inline constexpr int kBildTermin = 28;
inline constexpr int kBildEskalation = 25;
inline constexpr int kBildAufsteigend = 20;
inline constexpr int kBildAbsteigend = 21;

// An order text for a one-line cell: its stored line breaks (bytes 144 and 143,
// or CR and LF as another program stored them; a pair counting once) become blanks.
QString TextEinzeilig(const QString& text);

// Escalation level of field 19: "Stufe II" (also "Stufe III") 2, "Stufe I" 1, else 0.
int Eskalationsstufe(const QString& eskalation);
// The site's text colour from the site list text; -1 when the site is empty or not listed.
// A colour name without "cl" gives black.
int StandortFarbe(const QString& standortListe, const QString& standort);
// Message-type picture of a report kind (first listed word in the lower-case text); -1 none.
int MeldungsartBild(const QString& meldungsart);

}  // namespace kortavel
