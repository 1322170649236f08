#pragma once
// The main window's own look, decided apart from painting so that the rules can
// be read and checked as tables: status bar panels, page tabs, menu items, tool
// buttons and the cells of the database users grid. Colours are 0x00BBGGRR
// values as the editor uses them (vcl::RGB).

#include "editor/app/hauptfenster_datensaetze.h"

#include <QString>

namespace pelsamo {

// The query of the users page: User and Host of `datenbank`.`tabelle`, never the password column.
QString BenutzerAbfrage(const QString& datenbank, const QString& tabelle, const QString& hochkomma);

// One cell of the users grid; `titel` is the title record of cell (0, 0), `record` the row's record.
ZellBild BenutzerZelle(int spalte, int zeile, const QString& titel, const QString& record, bool markiert, bool debug,
                       const GitterAnsicht& a);

struct PanelBild {
    QString text;
    int hintergrund = 0;
    int schrift = 0;
    bool zentriert = false;
    int bild = -1;  // image of the symbol list drawn instead of a text (panel 2)
};
// Status bar panel `index` with its text; `verbunden` is panel 2's text ("1" or "0").
PanelBild StatusPanel(int index, const QString& text, const QString& verbunden, int symbolConnect);

struct TabBild {
    int hintergrund = 0;
    int schrift = 0;
};
// Tab `index` of the main page control, or of the configuration dialog's (`konfig`).
TabBild ReiterTab(int index, bool konfig);

struct MenuBild {
    int hintergrund = 0;
    int schrift = 0;
    int bild = -2;  // -2: the item's own picture, otherwise this one of the symbol list
};
// Menu item by its component name and state; a checked item shows the check picture.
MenuBild MenuEintrag(const QString& name, bool ausgewaehlt, bool aktiv, bool geprueft = false);
// The check picture of the symbol list, shown instead of a checked item's own.
constexpr int kBildGeprueft = 21;

// The pictures of the main pages, by page index (-1 none).
int SeitenBild(int seite);

// Tool button states, each later one overriding the earlier ones.
struct KnopfZustand {
    bool aktiv = true;
    bool markiert = false;
    bool ausgewaehlt = false;
    bool gedrueckt = false;
    bool heiss = false;
    bool fensterAktiv = true;
};
struct KnopfBild {
    int hintergrund = 0;
    int schrift = 0;
    int rahmen = -1;  // -1: no frame
    bool grau = false;
};
KnopfBild SymbolKnopf(const QString& name, const KnopfZustand& z);

}  // namespace pelsamo
