#pragma once
// Small builders for the main window's layout: each creates one component with
// its name, place and caption, so that the page files read like the form.

#include "platform/components.h"

#include <QFont>
#include <QStyle>

namespace pelsamo::bau {

// Colours of the functional areas (0x00BBGGRR).
inline constexpr int kHellgelb = vcl::RGB(255, 255, 238);
inline constexpr int kHellblau = vcl::RGB(221, 238, 255);
inline constexpr int kHellgruen = vcl::RGB(238, 255, 238);
inline constexpr int kLavendel = vcl::RGB(238, 238, 254);
inline constexpr int kFormGrau = vcl::RGB(238, 238, 238);

// Height of one row of controls and the distance between rows.
inline constexpr int kZeile = 24;

template <class T>
T* neu(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* c = new T(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, h);
    return c;
}

inline vcl::TLabel* label(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 110) {
    auto* l = neu<vcl::TLabel>(parent, name, x, y + 3, w, 18);
    l->setCaption(caption);
    return l;
}

// A page title: bold, navy.
inline vcl::TLabel* titel(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 400) {
    auto* l = label(parent, name, caption, x, y, w);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setFontColor(vcl::clNavy);
    return l;
}

inline vcl::TButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                            int h = kZeile + 2) {
    auto* b = neu<vcl::TButton>(parent, name, x, y - 1, w, h);
    b->setCaption(caption);
    return b;
}

inline vcl::TEdit* edit(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
    auto* e = neu<vcl::TEdit>(parent, name, x, y, w, kZeile);
    e->setText(text);
    return e;
}

inline vcl::TComboBox* combo(QWidget* parent, const char* name, const QStringList& items, int x, int y, int w,
                             vcl::ComboStyle style = vcl::csDropDownList) {
    auto* c = new vcl::TComboBox(parent, style);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, kZeile);
    c->setItems(items);
    return c;
}

// A page's table choice: the connected database's tables, sorted, with a long drop-down.
inline vcl::TComboBox* tabellenWahl(QWidget* parent, const char* name, int x, int y, int w,
                                    vcl::ComboStyle style = vcl::csDropDownList) {
    auto* c = combo(parent, name, {}, x, y, w, style);
    c->setSorted(true);
    c->setDropDownCount(25);
    return c;
}

inline vcl::TCheckBox* check(QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
    auto* c = neu<vcl::TCheckBox>(parent, name, x, y, w, kZeile - 2);
    c->setCaption(caption);
    return c;
}

// A clickable picture with its hint (the pages' small command icons).
inline vcl::TImage* icon(QWidget* parent, const char* name, const QString& hint, int x, int y, const QPixmap& bild) {
    auto* i = neu<vcl::TImage>(parent, name, x, y, 22, 22);
    i->setHint(hint);
    i->setAlignment(Qt::AlignCenter);
    i->setPicture(bild);
    i->setCursor(Qt::PointingHandCursor);
    return i;
}

// An option check list: item 0 is its header, the others are check boxes. Hidden until its icon shows it.
inline vcl::TCheckListBox* optionen(QWidget* parent, const char* name, const QStringList& items, int x, int y,
                                    int w) {
    auto* c = neu<vcl::TCheckListBox>(parent, name, x, y, w, 8 + 20 * int(items.size()));
    c->setItems(items);
    if (!items.isEmpty()) c->setHeader(0, true);
    c->setVisible(false);
    return c;
}

// An information line below a page's view.
inline vcl::TPanel* info(QWidget* parent, const char* name, int x, int y, int w) {
    auto* p = neu<vcl::TPanel>(parent, name, x, y, w, 22);
    p->setCaption("Informationen");
    p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setFontColor(vcl::clNavy);
    return p;
}

// A thin sunken line that parts the areas of a page.
inline vcl::TPanel* trenner(QWidget* parent, const char* name, int x, int y, int w) {
    auto* p = neu<vcl::TPanel>(parent, name, x, y, w, 2);
    p->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return p;
}

// A frame that holds a log view filling it.
inline vcl::TPanel* rahmen(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* p = neu<vcl::TPanel>(parent, name, x, y, w, h);
    p->setColor(vcl::clWindow);
    p->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return p;
}

// The painting options of the grid pages.
inline QStringList gridOptionen() {
    return {"     Optionen:", "Rahmen in Spalten anzeigen", "Rahmen in Zeilen anzeigen",
            "Zeilen unterschiedlich einfärben"};
}

// Puts `view` into `frame`, filling it (the form's client alignment).
void fuellen(QWidget* frame, QWidget* view);

// Pictures of the page icons, by role.
enum class Symbol {
    Hilfe, Optionen, Schere, Export, Editor, Sichern, Information, ListeEnde, Markierten, Bearbeiten, Suchen,
    SQLSuche, Warnung, Ordner, Sonderzeichen, Aktualisieren, Neu, Loeschen, Verbinden, Reset, Profil, Datenbank,
    Getrennt, Eintragen, Erster, Zurueck, Vor, Letzter, Html
};
QPixmap bild(Symbol s, int size = 16);
// The symbols drawn by the program itself (symbole_gezeichnet.cpp); an empty picture for the others.
QPixmap gezeichnet(Symbol s, int size);

}  // namespace pelsamo::bau
