// The option items of "&Eigenschaften": each opens the configuration dialog on
// its options page at one category, for users with right 4; and the company
// logo items.

#include <QKeySequence>

#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"

namespace kortavel {

namespace {

void OptionenOeffnen(TForm1& f, int kategorie) {
    // The dialog is tested first, so the user's right is not checked when there is nothing to
    // open.
    if (!Form3 || !common::Sicherheit(1, 4)) return;
    // the dialog reads the category when it shows its options page
    f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuKonfig_OptAllgemein"))->Tag = kategorie;
    // Must come after the Tag is set. The Tag of the item "OptAllgemein" carries the category for
    // all seven items, whichever was clicked.
    Form3->SeiteZeigen(1, 0);
}

}  // namespace

// The seven handlers differ only in the category, which is one less than the digit of their
// shortcut: Ctrl+1 opens category 0, Ctrl+7 category 6.
void TForm1::frm1_MenuKonfig_OptAllgemeinClick(QObject*) { OptionenOeffnen(*this, 0); }
void TForm1::frm1_MenuKonfig_OptAnzeigeClick(QObject*) { OptionenOeffnen(*this, 1); }
void TForm1::frm1_MenuKonfig_OptAuftraegeClick(QObject*) { OptionenOeffnen(*this, 2); }
void TForm1::frm1_MenuKonfig_OptDruckerClick(QObject*) { OptionenOeffnen(*this, 3); }
void TForm1::frm1_MenuKonfig_OptNetzwerkClick(QObject*) { OptionenOeffnen(*this, 4); }
void TForm1::frm1_MenuKonfig_OptPrgstartClick(QObject*) { OptionenOeffnen(*this, 5); }
void TForm1::frm1_MenuKonfig_OptSicherheitClick(QObject*) { OptionenOeffnen(*this, 6); }

// Besides binding the items, this also builds the option lists of the pages and the logo, so it
// needs the pages to exist already.
void TForm1::OptionenAnbinden() {
    const struct {
        const char* name;
        void (TForm1::*handler)(QObject*);
        int taste;  // Ctrl+digit, 0 none
    } items[] = {
        {"frm1_MenuKonfig_OptAllgemein", &TForm1::frm1_MenuKonfig_OptAllgemeinClick, Qt::Key_1},
        {"frm1_MenuKonfig_OptAnzeige", &TForm1::frm1_MenuKonfig_OptAnzeigeClick, Qt::Key_2},
        {"frm1_MenuKonfig_OptAuftraege", &TForm1::frm1_MenuKonfig_OptAuftraegeClick, Qt::Key_3},
        {"frm1_MenuKonfig_OptDrucker", &TForm1::frm1_MenuKonfig_OptDruckerClick, Qt::Key_4},
        {"frm1_MenuKonfig_OptNetzwerk", &TForm1::frm1_MenuKonfig_OptNetzwerkClick, Qt::Key_5},
        {"frm1_MenuKonfig_OptPrgstart", &TForm1::frm1_MenuKonfig_OptPrgstartClick, Qt::Key_6},
        {"frm1_MenuKonfig_OptSicherheit", &TForm1::frm1_MenuKonfig_OptSicherheitClick, Qt::Key_7},
        {"frm1_MenuKonfig_LogoSel", &TForm1::frm1_MenuKonfig_LogoSelClick, 0},
        {"frm1_MenuKonfig_LogoDel", &TForm1::frm1_MenuKonfig_LogoDelClick, 0},
        {"frm1_MenuKonfig_LogoHide", &TForm1::frm1_MenuKonfig_LogoHideClick, 0},
    };
    for (const auto& i : items) {
        auto* item = findComponent<vcl::TMenuItem>(QString::fromLatin1(i.name));
        // A menu without one of these items is accepted; the remaining ones are still bound.
        if (!item) continue;
        item->OnClick = vcl::method(this, i.handler);
        // The logo items have 0 here and so keep whatever shortcut they had.
        if (i.taste) item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(i.taste)));
        item->setEnabled(true);
    }
    OptionslistenAnlegen();
    LogoAnlegen();
}

}  // namespace kortavel
