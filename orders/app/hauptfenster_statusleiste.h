#pragma once
// What the status bar panels and the main tabs look like, decided apart from
// the painting so that every colour rule can be checked on its own.

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

namespace vcl {
class TStatusBar;
}

namespace kortavel {

// One status panel as it is to be painted, in this order: the whole panel in
// `hintergrund` (when `fuellen`), `flaeche` in `flaecheFarbe`, `anteil` in red,
// the picture `bild`, the text, then the frame `rahmen` in lime.
struct PanelBild {
    bool fuellen = false;
    int hintergrund = 0;
    QRect flaeche;
    int flaecheFarbe = 0;
    QRect anteil;
    int bild = -1;  // index in the large symbol list, -1 none
    QString text;
    bool zentriert = false;
    int schrift = 0;
    QRect textFlaeche;
    QRect rahmen;
};

// What the panel needs besides its own text and rectangle.
struct PanelUmfeld {
    int fensterFarbe = 0;   // the window's colour
    int leistenFarbe = 0;   // the status bar's colour
    int gesamt = 0;         // orders loaded (Tag of frm1_lblAufGes)
    int gezeigt = 0;        // orders shown (Tag of frm1_lblAufShow)
    int symbolBasis = 0;    // iSymbolConnect
};

PanelBild PanelZeichnen(int panel, const QString& text, const QRect& r, const PanelUmfeld& umfeld);

// The font of the panels' texts.
QFont PanelSchrift();
// Width of the message panel 6: it shows the stamp of the last take-over whole.
int MeldungsPanelBreite();

// The panel under x, counted from the panel widths: strictly inside one panel, or
// else (on an edge, right of the last) the last panel.
int PanelUnter(const QList<int>& breiten, int x);

// Width of the text panel 0 when it takes what the other panels leave of a bar
// `leistenBreite` wide; `breiten` are all panel widths, panel 0's own is ignored.
// Never below `mindestens`, so that a narrow window still shows the start of a message.
int TextPanelBreite(int leistenBreite, const QList<int>& breiten, int mindestens = 150);
// Gives the bar's text panel that width; bound to the bar's resize.
void TextPanelAnpassen(vcl::TStatusBar* bar);

// Hover text of a panel.
QString PanelHinweis(int panel, int geladen, int inListe, int clienten);

// Colours of one main tab.
struct ReiterBild {
    int hintergrund = 0;
    int schrift = 0;
};

// A list filter is set unless the text is empty or "<kein Filter>".
bool ListenFilterGesetzt(const QString& filterText);

// index: page 0..7; aktiv: the shown page; frei: the page is enabled; filter: a list
// filter is set; eingang: the marker of waiting incoming orders is visible.
ReiterBild ReiterZeichnen(int index, bool aktiv, bool frei, bool filter, bool eingang, int fensterFarbe);

}  // namespace kortavel
