#pragma once
// The main window's tool bar: which picture each button shows and how a button
// is coloured in each state. The decisions are pure functions; the painter in
// hauptfenster_werkzeugleiste.cpp only applies them.

#include <QPoint>
#include <QRect>
#include <QString>

namespace kortavel {

// The states the painter looks at, applied in this order, each overriding the previous.
struct SymbolZustand {
    bool gesperrt = false;         // the button is disabled
    bool markiert = false;         // marked
    bool ausgewaehlt = false;      // the mouse button is down on it
    bool gedrueckt = false;        // held down (Down)
    bool heiss = false;            // the mouse is over it
    bool fensterGesperrt = false;  // the main window is disabled
};

struct SymbolFarbe {
    int text;         // 0x00BBGGRR
    int hintergrund;  // 0x00BBGGRR
    int rahmen;       // 0x00BBGGRR
    bool gerahmt = false;
    bool grau = false;  // picture drawn greyed
};

// Colour of a button by its component name (first matching substring), then its state.
SymbolFarbe SymbolRegel(const QString& name, int fenster);
SymbolFarbe SymbolFarbeImZustand(SymbolFarbe regel, const SymbolZustand& z);

// The picture of a button of the tool bar by its component name; -1 for none.
int SymbolBild(const QString& name);

// Where the parts of a button go, relative to its bounds.
struct SymbolLage {
    QRect flaeche;      // filled and framed
    QRect text;         // caption, centred on one line
    QPoint bild;        // top-left corner of the picture
    QRect pfeil;        // drop-down arrow area (empty without a drop-down)
};
SymbolLage SymbolAnordnung(const QRect& grenzen, bool klappmenue);

}  // namespace kortavel
