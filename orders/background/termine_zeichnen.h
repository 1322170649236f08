#pragma once
// How a cell of the appointment grids (page "Termine" and the "Termine" window)
// and of the assignment grid looks: pure decisions over the row's record; the
// painter in termine_maler.cpp only carries them out.

#include <QPainter>
#include <QRect>
#include <QString>

namespace vcl {
class TImageList;
}

namespace kortavel {

struct GitterAnsicht {
    bool statusFarbe = false;  // "Spalte Status einfärben" (appointments)
    bool zeilenGr = false;     // striped rows
    bool gitter = false;       // lines on every cell
    bool debug = false;        // field numbers in the titles
};

// Colours are 0x00BBGGRR.
struct GitterZelle {
    bool zeichnen = true;          // false: the cell has no area
    QString text;                  // drawn as is (the leading blank included)
    int hintergrund = 0xFFFFFF;
    int schrift = 0;
    bool durchgestrichen = false;
    int ausrichtung = 0;           // 0 left, 1 centred, 2 right
    int bild = -1;                 // picture of frm1_imgSymbole, -1 none
    int bildX = 3, bildY = 1;
    bool nurBild = false;          // the picture alone: no text, lines or frame
    bool linien = false;           // bottom and right line in the line colour
    bool rahmen = false;           // blue frame of a selected data cell
};

inline constexpr int kGitterFixFarbe = 0xEEFFEE;  // RGB(238,255,238)
inline constexpr int kGitterLinie = 0xF0CAA6;     // clSkyBlue
inline constexpr int kZeilenGrau = 0xEEEEEE;
inline constexpr int kGitterBildGroesse = 16;  // the due-code and mark pictures are drawn 16 x 16

// A cell of an appointment grid: row `zeile`, column `spalte` (field spalte + 1)
// of the row `record` (the title record for row 0).
GitterZelle TerminZelle(const GitterAnsicht& a, const QString& record, int zeile, int spalte, bool markiert, int breite,
                        int hoehe);

// A cell of the assignment grid.
GitterZelle ZuordnungZelle(const GitterAnsicht& a, const QString& record, int zeile, int spalte, bool markiert,
                           int breite, int hoehe);

// Draws a decided cell.
void GitterZelleMalen(QPainter* p, const QRect& rect, const GitterZelle& z, const vcl::TImageList* bilder);

}  // namespace kortavel
