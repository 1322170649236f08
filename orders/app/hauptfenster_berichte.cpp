// The folder commands of the file menu and the report menu: the folders open in
// the desktop's file manager, this month's report file in its text editor.

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/components_graphics.h"
#include "platform/components_stdctrls.h"
#include "platform/services.h"

namespace kortavel {

// Connects menu items to what they open. OrdnerMenueVerbinden looks each item up by name, enables
// it and gives it a click handler: folder items pass a path member to OeffnenOderMelden, report
// items call BerichtFunktionen with a category number. Category 4 goes through the handler here,
// which first offers to switch the logbook on when oLogbuch is false. The menu items must exist
// before the connecting runs, since it uses them straight away.
void TForm1::frm1_MenuBerichtMeldungenEinClick(QObject*) {
    if (!oLogbuch) {
        const int antwort = vcl::MsgBox(
            "Die Logbuchfunktion ist zur Zeit nicht aktiv.\r\r"
            "Es wird empfohlen, diese Funktion zu aktivieren (über blaues Optionssymbol).\r\r"
            "Wollen Sie das Logbuch (Berichte) jetzt aktivieren?",
            "Information", vcl::mbYesNo | vcl::mbIconInformation);
        if (antwort == vcl::idYes) LogbuchEinschalten();
    }
    // Reached whatever the answer was: "No" leaves the logbook off, yet the report call still
    // follows.
    BerichtFunktionen(2, 4, QString());
}

// As ticking "Logbuch für jeden Vorgang führen" in the incoming tab's option list.
void TForm1::LogbuchEinschalten() {
    oLogbuch = true;
    if (auto* liste = findComponent<vcl::TCheckListBox>("frm1_clb8_Optionen")) {
        // The entry is found by its literal text, so rewording it in the list leaves the box
        // unticked while oLogbuch is still true.
        const int i = liste->IndexOf("Logbuch für jeden Vorgang führen");
        if (i >= 0) liste->setChecked(i, true);
    }
    if (auto* symbol = findComponent<vcl::TImage>("frm1_img8_Logbuch")) symbol->setVisible(true);
}

void TForm1::OrdnerMenueVerbinden() {
    const struct {
        const char* name;
        QString TForm1::*ordner;
    } ordner[] = {{"frm1_MenuOrdnerBerichte", &TForm1::zBerichtePfad}, {"frm1_MenuBerichtOrdner", &TForm1::zBerichtePfad},
                  {"frm1_MenuOrdnerKonfiguration", &TForm1::zKonfigPfad}, {"frm1_MenuOrdnerKunde", &TForm1::zKundePfad},
                  {"frm1_MenuOrdnerProgramm", &TForm1::zProgrammPfad},    {"frm1_MenuOrdnerUpdate", &TForm1::zUpdatePfad},
                  {"frm1_MenuOrdnerUser", &TForm1::zUserPfad}};
    for (const auto& o : ordner) {
        auto* item = findComponent<vcl::TMenuItem>(QString::fromLatin1(o.name));
        // Copied out because the table is gone by the time of a click. The handler keeps the
        // member pointer, not the path, so a path changed later counts at the next click.
        QString TForm1::*pfad = o.ordner;
        item->setEnabled(true);
        item->OnClick = [this, pfad](QObject*) { OeffnenOderMelden(this->*pfad); };
    }

    const struct {
        const char* name;
        int kategorie;
    } berichte[] = {{"frm1_MenuBerichtAllgemein", 1}, {"frm1_MenuBerichtAuftraege", 2}, {"frm1_MenuBerichtKonfig", 3},
                    {"frm1_MenuBerichtPoolEin", 6}};
    for (const auto& b : berichte) {
        auto* item = findComponent<vcl::TMenuItem>(QString::fromLatin1(b.name));
        const int kategorie = b.kategorie;
        item->setEnabled(true);
        item->OnClick = [kategorie](QObject*) { BerichtFunktionen(2, kategorie, QString()); };
    }
    auto* eingang = findComponent<vcl::TMenuItem>("frm1_MenuBerichtMeldungenEin");
    eingang->setEnabled(true);
    eingang->OnClick = vcl::method(this, &TForm1::frm1_MenuBerichtMeldungenEinClick);
}

}  // namespace kortavel
