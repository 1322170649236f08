// Opening the search and list dialog from the main window's menus.

#include "orders/search/suchen_menue.h"

#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/search/suchdialog.h"
#include "orders/search/listentypen.h"

#include <QKeySequence>
#include <QMenu>

namespace kortavel {

// Wires menu items to one modal dialog. SuchenMenuesVerbinden walks the tables below, and
// ListenMenuEintrag finds or adds each item and gives it a click handler that carries only the
// item's list number. A click hands that number to ListenDialogOeffnen, which stores it in the
// shared Form6 before running it modally and repaints Form1 afterwards. Without Form6 a call
// counts as cancelled.
int ListenDialogOeffnen(int typ, const QString& suchText, const QString& auswertungDatei) {
    if (!Form6) return vcl::mrCancel;
    Form6->Tag = 1;
    Form6->zAuswertungDatei = auswertungDatei;
    Form6->frm6_chkModusL->Tag = typ;
    // Signals are held back so that setting the check mark by code does not set off handlers meant
    // for a user's click.
    Form6->frm6_chkModusL->blockSignals(true);
    Form6->frm6_chkModusL->setChecked(typ > 0);
    Form6->frm6_chkModusL->blockSignals(false);
    Form6->frm6_edSuchen->setText(suchText);
    // Blanks alone count as no search text: "  " leaves the field showing them but gives Tag 0.
    Form6->frm6_edSuchen->Tag = suchText.trimmed().isEmpty() ? 0 : 1;
    const int ergebnis = Form6->ShowModal();
    if (Form1) {
        Form1->update();
        if (Form1->frm1_stbStatus) Form1->frm1_stbStatus->update();
    }
    return ergebnis;
}

namespace {

// One menu item as a table row. The name is read as Latin-1 and the caption as UTF-8, so umlauts
// belong only in the caption.
struct MenuListe {
    const char* name;
    const char* caption;
    int typ;
    int taste;  // with Ctrl+Alt, 0 none
};

// The menu's list items, in menu order.
const MenuListe kListen[] = {
    {"frm1_MenuListeA_Komplett", "&Komplette Liste...", 1, Qt::Key_L},
    {"frm1_MenuListeA_Kategorie", "&Kategorienliste...", 2, Qt::Key_K},
    {"frm1_MenuListeA_Prio", "&Prioritätenliste...", 3, Qt::Key_P},
    {"frm1_MenuListeA_Eskalation", "&Eskalationsliste...", 4, Qt::Key_E},
    {"frm1_MenuListeA_Text", "Auftrags&textliste...", 5, Qt::Key_T},
    {"frm1_MenuListeA_Tage", "Tagesliste...", 6, Qt::Key_G},
    {"frm1_MenuListeA_Standort", "&Standortliste...", 7, Qt::Key_S},
    {"frm1_MenuListeA_Meldung", "&Meldungsartenliste...", 8, Qt::Key_M},
    {"frm1_MenuListeA_Termine", "Aktuelle &Termine...", 9, 0},
    {"frm1_MenuListeA_SysAusfall", "S&ystemausfallzeiten...", 11, Qt::Key_Y},
    {"frm1_MenuListeA_Zuordnung", "Zu&ordnungsliste...", 13, Qt::Key_O},
    {"frm1_MenuListeA_Ungelesen", "Alle ne&uen Aufträge...", 15, Qt::Key_U},
    {"frm1_MenuListeA_Freie", "Persö&nliche Listen...", 99, Qt::Key_F},
};

const MenuListe kZeiten[] = {
    {"frm1_MenuListeA_ZeitenO", "Zeitangaben im &Original...", 12, Qt::Key_Z},
    {"frm1_MenuListeA_ZeitenS", "Zeitangaben in &Stunden...", 20, 0},
    {"frm1_MenuListeA_ZeitenM", "Zeitangaben in &Minuten...", 21, 0},
};

const MenuListe kStatusListen[] = {
    {"frm1_MenuStatusA_Erledigt", "&Erledigt...", 51, 0},
    {"frm1_MenuStatusA_InArbeit", "&In Arbeit...", 52, 0},
    {"frm1_MenuStatusA_Offen", "&Offen...", 53, 0},
    {"frm1_MenuStatusA_Storniert", "&Storniert...", 54, 0},
    {"frm1_MenuStatusA_Teilerledigt", "&Teilerledigt...", 55, 0},
    {"frm1_MenuStatusA_Wartet", "&Wartet...", 56, 0},
    {"frm1_MenuStatusA_Weitergeleitet", "Weite&rgeleitet...", 57, 0},
    {"frm1_MenuStatusA_Gesperrt", "&Gesperrt...", 58, 0},
};

vcl::TMenuItem* ListenMenuEintrag(TForm1& f, vcl::TMenuItem* menu, const MenuListe& l) {
    const QString name = QString::fromLatin1(l.name);
    // Looking the item up by name first means one that already exists is reused and relabelled,
    // not added twice.
    auto* item = f.findComponent<vcl::TMenuItem>(name);
    if (!item) item = menu->Add(QString(), name);
    item->setCaption(QString::fromUtf8(l.caption));
    // With taste 0 a shortcut the item already has stays untouched; Qt::Key_L gives Ctrl+Alt+L.
    if (l.taste) item->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(l.taste)));
    const int typ = l.typ;
    item->OnClick = [typ](QObject*) { ListenDialogOeffnen(typ); };
    item->setEnabled(true);
    return item;
}

}  // namespace

void SuchenMenuesVerbinden(TForm1& f) {
    auto* listen = f.findComponent<vcl::TMenuItem>("frm1_MenuListen");
    if (listen) {
        QMenu* menu = listen->subMenu();
        // the list items stand before the address and employee lists
        QAction* vor = menu ? f.findComponent<vcl::TMenuItem>("frm1_MenuAdresse_Liste") : nullptr;
        // Each action goes directly before the same anchor, so the call order becomes the menu
        // order: A, then B gives A, B, anchor. An action already in the menu is moved. Without the
        // anchor, items stay where they are.
        auto einordnen = [&](QAction* a) {
            if (menu && vor) menu->insertAction(vor, a);
        };
        for (const MenuListe& l : kListen) einordnen(ListenMenuEintrag(f, listen, l));
        auto* zeiten = f.findComponent<vcl::TMenuItem>("frm1_MenuListeA_Zeiten");
        if (!zeiten) zeiten = listen->Add(QStringLiteral("&Zeitangabenliste..."), QStringLiteral("frm1_MenuListeA_Zeiten"));
        // These entries belong to the submenu, so only their parent is placed in the outer menu.
        for (const MenuListe& l : kZeiten) ListenMenuEintrag(f, zeiten, l);
        einordnen(zeiten);
        auto* status = f.findComponent<vcl::TMenuItem>("frm1_MenuStatusListe");
        if (!status) status = listen->Add(QStringLiteral("Statusliste"), QStringLiteral("frm1_MenuStatusListe"));
        for (const MenuListe& l : kStatusListen) ListenMenuEintrag(f, status, l);
        einordnen(status);
        // Comes after the last placement, so the line falls between the status lists and the
        // anchor.
        if (menu && vor) menu->insertSeparator(vor);
    }

    if (auto* bearbeiten = f.findComponent<vcl::TMenuItem>("frm1_MenuBearbeiten")) {
        auto* suche = f.findComponent<vcl::TMenuItem>("frm1_MenuBearbeiten_SucheErw");
        if (!suche) suche = bearbeiten->Add(QStringLiteral("Er&weiterte Suche..."), QStringLiteral("frm1_MenuBearbeiten_SucheErw"));
        suche->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        suche->OnClick = [](QObject*) {
            // Asked at each click, not while wiring: the item stays enabled, and a refusal makes
            // the click do nothing.
            if (common::Sicherheit(1, 60)) ListenDialogOeffnen(kListeSuche);
        };
        suche->setEnabled(true);
    }
}

}  // namespace kortavel
