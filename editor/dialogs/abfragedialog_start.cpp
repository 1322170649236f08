// Opening, deferred start, closing and the handler bindings of the query builder.

#include "editor/dialogs/abfragedialog.h"

#include "common/maincontext.h"
#include "editor/app/hauptfenster.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"

namespace pelsamo {

namespace {

// FormShow reads and FormClose writes under this one section name, so the two must stay the same
// or saved settings are no longer found.
const QString kAbfrageSektion = QStringLiteral("SQL_Suche");

// 00:00:00 to 23:45:00 in quarter hours, then 23:59:59.
QStringList Uhrzeiten() {
    // The list gets 24 * 4 + 1 = 97 entries, and a quarter hour stands at index h * 4 + quarter:
    // 07:30:00 is 7 * 4 + 2 = 30. The hour is padded to two digits, so each entry has the form
    // HH:MM:SS. The extra last entry lets an upper limit take in the final quarter hour, which
    // 23:45:00 would cut off.
    QStringList l;
    for (int h = 0; h < 24; ++h)
        for (const char* m : {":00:00", ":15:00", ":30:00", ":45:00"})
            l << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) + QLatin1String(m);
    l << QStringLiteral("23:59:59");
    return l;
}

}  // namespace

// Ties the controls to their handlers and runs none of those handlers itself. Several controls
// share one handler, so a change to such a handler reaches all of them.
void TForm7::HandlerBinden() {
    using vcl::method;
    frm7_tmrStart->OnTimer = method(this, &TForm7::frm7_tmrStartTimer);
    frm7_btnBeenden->OnClick = method(this, &TForm7::frm7_btnBeendenClick);
    frm7_btn1_Felder->OnClick = method(this, &TForm7::frm7_btn1_FelderClick);
    frm7_cb1_Tabelle->OnChange = method(this, &TForm7::frm7_cb1_TabelleChange);

    // One handler value serves the button, eleven lists and five edit fields, so a change in any
    // of these runs the same code as a click on the button. The lists with handlers of their own
    // are left out here and bound below.
    const vcl::Handler bauen = method(this, &TForm7::frm7_btn1_AktuellClick);
    frm7_btn1_Aktuell->OnClick = bauen;
    for (vcl::TComboBox* c : {frm7_cb1_Feld1, frm7_cb1_Operator1, frm7_cb1_Operator2, frm7_cb1_Operator3,
                              frm7_cb1_Bedingung1, frm7_cb1_Bedingung2, frm7_cb1_Bedingung3, frm7_cb1_Limit,
                              frm7_cb1_Sortierung, frm7_cb1_Time1, frm7_cb1_Time2})
        c->OnChange = bauen;
    for (vcl::TEdit* e : {frm7_ed1_Suche1, frm7_ed1_Suche2, frm7_ed1_Suche3, frm7_ed1_Date1, frm7_ed1_Date2})
        e->OnChange = bauen;
    frm7_clb1_Felder->OnClickCheck = method(this, &TForm7::frm7_clb1_FelderClickCheck);
    frm7_cb1_Feld2->OnChange = method(this, &TForm7::frm7_cb1_Feld2Change);
    // The third field list uses the second one's handler, so that handler has to hold for both
    // lists.
    frm7_cb1_Feld3->OnChange = method(this, &TForm7::frm7_cb1_Feld2Change);
    frm7_cb1_FeldDate->OnChange = method(this, &TForm7::frm7_cb1_FeldDateChange);
    frm7_cb1_FeldTime->OnChange = method(this, &TForm7::frm7_cb1_FeldTimeChange);
    frm7_cb1_FeldSort->OnChange = method(this, &TForm7::frm7_cb1_FeldSortChange);

    frm7_img1_AlleSetzen->OnClick = method(this, &TForm7::frm7_img1_AlleSetzenClick);
    frm7_img1_AlleLoeschen->OnClick = method(this, &TForm7::frm7_img1_AlleLoeschenClick);
    frm7_img1_Schere->OnClick = method(this, &TForm7::frm7_img1_SchereClick);
    frm7_img1_Datum1->OnClick = method(this, &TForm7::frm7_img1_Datum1Click);
    frm7_img1_Datum2->OnClick = method(this, &TForm7::frm7_img1_Datum2Click);
    frm7_img1_SchereD->OnClick = method(this, &TForm7::frm7_img1_SchereDClick);
    frm7_img1_SchereT->OnClick = method(this, &TForm7::frm7_img1_SchereTClick);
    frm7_img1_AuswahlD->OnClick = method(this, &TForm7::frm7_img1_AuswahlDClick);
    frm7_img1_AuswahlT->OnClick = method(this, &TForm7::frm7_img1_AuswahlTClick);
    frm7_img1_Export->OnClick = method(this, &TForm7::frm7_img1_ExportClick);
    frm7_img1_ZW_Kopieren->OnClick = method(this, &TForm7::frm7_img1_ZW_KopierenClick);
    frm7_img1_ZW_Anzeigen->OnClick = method(this, &TForm7::frm7_img1_ZW_AnzeigenClick);
    for (vcl::TImage* i : {frm7_img1_Hilfe, frm7_img2_Hilfe, frm7_img3_Hilfe})
        i->OnClick = method(this, &TForm7::frm7_img1_HilfeClick);
    frm7_img1_SQL_Sichern->OnClick = method(this, &TForm7::frm7_img1_SQL_SichernClick);
    frm7_img1_SQL_Laden->OnClick = method(this, &TForm7::frm7_img1_SQL_LadenClick);
    frm7_img1_SuchEdit->OnClick = method(this, &TForm7::frm7_img1_SuchEditClick);
    frm7_btn1_SuchFile->OnClick = method(this, &TForm7::frm7_btn1_SuchFileClick);
    frm7_btn1_Senden->OnClick = method(this, &TForm7::frm7_btn1_SendenClick);
    // The calendar is a plain Qt widget and is bound by its signal. The clicked date is not taken
    // over; the handler gets the calendar itself. With this as context the connection ends
    // together with the form.
    connect(frm7_kalKalender, &QCalendarWidget::clicked, this, [this] { frm7_kalKalenderClick(frm7_kalKalender); });
    ErgebnisMalerBinden();
}

// Does the quick part of opening: position, view settings and time lists. The rest waits for
// frm7_tmrStartTimer, which the last step here sets going.
void TForm7::FormShow(QObject*) {
    try {
        // Used as it stands without a settings file, and otherwise handed to FensterLageLesen as
        // the preset.
        QRect lage(5, 5, 700, 500);
        if (!IniDatei().isEmpty()) {
            const vcl::TIniFile ini(IniDatei());
            lage = vcl::FensterLageLesen(ini, kAbfrageSektion, lage);
            vcl::GitterAnsichtLesen(ini, kAbfrageSektion, oRahmenSSQL, oRahmenZSQL, oZeileOddSQL);
            oWordWrapSQL = ini.ReadBool(kAbfrageSektion, "WordWrap", false);
        }
        setGeometry(vcl::FensterImSchirm(lage, 815, 580));

        for (vcl::TComboBox* c : {frm7_cb1_Time1, frm7_cb1_Time2}) c->setItems(Uhrzeiten());
        // First and last entry together, 00:00:00 and 23:59:59, preset the time range to the whole
        // day.
        frm7_cb1_Time1->setItemIndex(0);
        frm7_cb1_Time2->setItemIndex(frm7_cb1_Time2->ItemCount() - 1);

        frm7_pan1_Kalender->setVisible(false);
        frm7_tabReiter->setActivePageIndex(0);
        frm7_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("FormShow", e);
    }
}

void TForm7::frm7_tmrStartTimer(QObject*) {
    try {
        // Switched off first, so the start runs once per showing and not again at the next
        // interval.
        frm7_tmrStart->setEnabled(false);
        // The handlers are called directly here, without a click. The Tag has to be set before
        // each call, because the list is also what the handler receives as its sender.
        frm7_clb2_Optionen->Tag = 99;
        frm7_clb2_OptionenClickCheck(frm7_clb2_Optionen);
        frm7_clb3_Optionen->Tag = 99;
        frm7_clb3_OptionenClickCheck(frm7_clb3_Optionen);
        frm7_rtf3_Status->Clear();
        frm7_rtf3_Status->setTabStops({120, 180});
        frm7_rtf3_Status->setFirstIndent(10);
        frm7_rtf3_Status->setLeftIndent(0);

        OperatorListeLaden();

        // start on the table the main window shows
        if (Form1) {
            // The page open in the main window decides which list names the table: page 3 takes
            // frm1_cb7_Tabelle, and a page without a case of its own takes frm1_cb6_Tabelle.
            QString start;
            switch (Form1->frm1_tabReiter->ActivePageIndex()) {
                case 2: start = Form1->frm1_cb3_TabelleName->Text(); break;
                case 3: start = Form1->frm1_cb7_Tabelle->Text(); break;
                case 5: start = Form1->frm1_cb5_Tabelle->Text(); break;
                default: start = Form1->frm1_cb6_Tabelle->Text(); break;
            }
            // A name that is not in this dialog's list gives a negative index, and the selection
            // then stays as it was.
            const int i = frm7_cb1_Tabelle->IndexOf(start);
            if (i >= 0) frm7_cb1_Tabelle->setItemIndex(i);
        }

        // Has to follow the choice of the table above, so that the handler meets the preselected
        // table and not the earlier one.
        frm7_btn1_FelderClick(this);
        frm7_img1_Schere->Tag = 1;
        frm7_img1_SchereClick(this);

        // Tag 1 has to be set before the timer fires; it shows the three search file controls and
        // runs the search file handler at once. The list type is spelled out because the three
        // pointers differ in type and a bare brace list could not be deduced.
        if (frm7_btn1_SuchFile->Tag == 1) {
            for (QWidget* w : std::initializer_list<QWidget*>{frm7_btn1_SuchFile, frm7_lbl1_SuchProg, frm7_img1_SuchEdit})
                w->setVisible(true);
            frm7_btn1_SuchFileClick(this);
        }
    } catch (const std::exception& e) {
        Fehler("frm7_tmrStartTimer", e);
    }
}

void TForm7::FormClose(QObject*, vcl::CloseAction&) {
    try {
        // Closing can come before the timer has fired; without this the start would still run on a
        // closed dialog. The panels are hidden so that the next showing does not begin with them
        // open.
        frm7_tmrStart->setEnabled(false);
        frm7_pan2_Auswahl->setVisible(false);
        frm7_pan1_Kalender->setVisible(false);
        frm7_clb2_Optionen->setVisible(false);
        frm7_clb3_Optionen->setVisible(false);
        // Without a settings file there is nothing to write to; the steps above have to run in
        // either case.
        if (IniDatei().isEmpty()) return;
        vcl::TIniFile ini(IniDatei());
        if (Form1 && Form1->oKoordinaten) vcl::FensterLageSchreiben(ini, kAbfrageSektion, *this);
        vcl::GitterAnsichtSchreiben(ini, kAbfrageSektion, oRahmenSSQL, oRahmenZSQL, oZeileOddSQL);
        ini.WriteBool(kAbfrageSektion, "WordWrap", oWordWrapSQL);
        // a read-only settings file is reported, not made writable
        if (!ini.UpdateFile())
            vcl::MsgBox("Die Einstellungen der SQL Suche können nicht gespeichert werden!?\r\r=> " + IniDatei() +
                            "\r\r" + ini.LastError(),
                        "Einstellungen nicht gespeichert", vcl::mbIconWarning);
    } catch (const std::exception& e) {
        Fehler("FormClose", e);
    }
}

void TForm7::frm7_btnBeendenClick(QObject*) { Close(); }

}  // namespace pelsamo
