// Menu items and tool buttons that bring a page to the front, and the query builder.

#include "editor/app/hauptfenster.h"
#include "editor/app/seitensymbole.h"
#include "editor/dialogs/abfragedialog.h"

#include "platform/components_comctrls.h"
#include "platform/components_menus.h"
#include "platform/components_stdctrls.h"

namespace pelsamo {

namespace {

// Connects the menu items and tool buttons to handlers that bring a page of frm1_tabReiter to the
// front, then in some cases focus a field or run a further click handler. BefehleVerbinden assigns
// the handlers and afterwards lets the other connecting functions add theirs. These numbers are
// positions in frm1_tabReiter, so they must follow its page order, as must the tables in
// SeitenBild and ReiterTab.
enum Seite { kKonfiguration = 0, kStatus = 1, kTabellen = 2, kFields = 3, kRecords = 4, kExport = 5, kImport = 6 };

}  // namespace

void TForm1::frm1_MenuDB_ZugangsdatenClick(QObject*) {
    // The page comes first, because a field on a hidden page cannot take the keyboard focus at
    // that moment.
    frm1_tabReiter->setActivePageIndex(kKonfiguration);
    frm1_ed2_Hostname->SelectAll();
    frm1_ed2_Hostname->setFocus();
}

void TForm1::frm1_MenuDB_StatusClick(QObject* Sender) {
    frm1_tabReiter->setActivePageIndex(kStatus);
    // Runs the icon's click handler directly, so the menu item and the icon share one path.
    frm1_img1_InfosClick(Sender);
}

void TForm1::frm1_MenuDB_TabellenClick(QObject*) {
    frm1_tabReiter->setActivePageIndex(kTabellen);
    frm1_cb3_TabelleName->setFocus();
}

void TForm1::frm1_MenuDB_FieldsClick(QObject*) { frm1_tabReiter->setActivePageIndex(kFields); }

void TForm1::frm1_MenuDB_RecordsClick(QObject*) {
    frm1_tabReiter->setActivePageIndex(kRecords);
    frm1_ed6_Maske->setFocus();
    frm1_ed6_Maske->SelectAll();
}

void TForm1::frm1_MenuDB_AusDBExpClick(QObject*) {
    frm1_tabReiter->setActivePageIndex(kExport);
    frm1_cb5_Tabelle->setFocus();
}

void TForm1::frm1_MenuDB_InDBImpClick(QObject*) {
    frm1_tabReiter->setActivePageIndex(kImport);
    frm1_cb4_Software->setFocus();
}

void TForm1::frm1_MenuBearbeiten_RecordClick(QObject* Sender) {
    frm1_tabReiter->setActivePageIndex(kRecords);
    // Lets pending events of the page change run before the edit handler starts.
    vcl::ProcessMessages();
    frm1_img6_BearbeitenClick(Sender);
}

void TForm1::BefehleVerbinden() {
    HilfeVerbinden();
    // The chained assignment gives the menu item and the tool button the same handler, so both
    // must accept either sender.
    frm1_MenuDB_Zugangsdaten->OnClick = frm1_symDBKonfig->OnClick =
        vcl::method(this, &TForm1::frm1_MenuDB_ZugangsdatenClick);
    frm1_MenuDB_Status->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_StatusClick);
    frm1_MenuDB_Tabellen->OnClick = frm1_symTables->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_TabellenClick);
    frm1_MenuDB_Fields->OnClick = frm1_symFields->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_FieldsClick);
    frm1_MenuDB_Records->OnClick = frm1_symRecords->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_RecordsClick);
    frm1_MenuDB_AusDBExp->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_AusDBExpClick);
    frm1_MenuDB_InDBImp->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_InDBImpClick);
    frm1_MenuBearbeiten_Record->OnClick = vcl::method(this, &TForm1::frm1_MenuBearbeiten_RecordClick);

    // The lambda captures nothing, so the function it calls needs no form object; that is why
    // vcl::method is not used here.
    const auto abfrage = [](QObject* sender) { frm1_MenuBearbeiten_SQLSucheClick(sender); };
    frm1_MenuBearbeiten_SQLSuche->OnClick = frm1_symSQLSuche->OnClick = frm1_img6_SQLSuche->OnClick = abfrage;

    SeitenSymboleVerbinden(*this);
    MenuBefehleVerbinden();
    ChromeVerbinden();
    DatumswahlAnlegen();
}

}  // namespace pelsamo
