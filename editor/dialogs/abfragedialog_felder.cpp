// Field lists, enabling rules, output ticks and the reset of the query builder.

#include "editor/dialogs/abfragedialog.h"

#include "common/dateipipe.h"
#include "common/db_connect.h"
#include "common/db_lesen.h"
#include "common/maincontext.h"
#include "editor/data/db_lesen.h"
#include "platform/sqltext.h"

#include <QApplication>

namespace pelsamo {

// Refills the column lists from the chosen table. The old entries go first, the names come from a
// query that returns no rows, and the selection is set at the end. A missing table, a failed
// connection check or a read error therefore leaves lists without columns, not those of the table
// before.
void TForm7::frm7_btn1_FelderClick(QObject*) {
    try {
        common::MainContext* m = common::Main();
        const QString q = m ? m->zHochkomma : QString();
        // the names alone: no rows are needed for them
        const QString maske = "SELECT * FROM " + vcl::SqlIdent(Tabelle(), q);
        StatusZeile(Tabelle());

        auto leeren = [this] {
            for (vcl::TComboBox* c : FeldListen()) c->Clear();
            frm7_clb1_Felder->Clear();
        };
        auto auswahl = [this] {
            // The lists other than frm7_cb1_Feld1 get an empty entry on top, so a choice there can
            // be taken back. The first search field has none and starts on its first column, or on
            // -1 when no column was read.
            for (vcl::TComboBox* c : FeldListen())
                if (c != frm7_cb1_Feld1) c->Insert(0, QString());
            frm7_cb1_Feld1->setItemIndex(frm7_cb1_Feld1->ItemCount() > 0 ? 0 : -1);
            for (vcl::TComboBox* c : FeldListen())
                if (c != frm7_cb1_Feld1) c->setItemIndex(-1);
        };
        leeren();
        // The null test on m has to stay in front: the read below uses m for the status output and
        // for the debug switch.
        if (!m || Tabelle().isEmpty() || !common::DB_ConnectPruefen(5)) {
            auswahl();
            return;
        }
        const QString namen = DB_TabelleLesen(40, 0, maske + " LIMIT 0", "|", m->frm1_rtf1_Status);
        if (m->oDebug)
            vcl::MsgBox("Form7::frm7_btn1_FelderClick()\r\rzMaske: " + maske + "\r\rzData:\r" + namen, "Debug");
        if (!common::IstLeseFehler(namen)) {
            // The names are fetched by position from 1, and the first empty one ends the loop. At
            // most 998 columns reach the lists.
            for (int i = 1; i <= 998; ++i) {
                const QString feld = common::DateiPipe(common::kPipeLesen, i, namen, "!!");
                if (feld.isEmpty()) break;
                for (vcl::TComboBox* c : FeldListen()) c->Add(feld);
                frm7_clb1_Felder->Add(feld);
                // The index Count() - 1 means the name just added, so this counts on Add appending
                // at the end. A new column starts ticked for the output.
                frm7_clb1_Felder->setChecked(frm7_clb1_Felder->Count() - 1, true);
            }
        }
        auswahl();
    } catch (const std::exception& e) {
        Fehler("frm7_btn1_FelderClick", e);
    }
}

void TForm7::frm7_cb1_TabelleChange(QObject*) {
    // The columns are read before the refresh, so the refresh starts from the lists of the new
    // table.
    frm7_btn1_FelderClick(this);
    frm7_btn1_AktuellClick(this);
}

// Opens the search rows in a chain: a field in row 2 enables the rest of row 2 and the field of
// row 3, and a field in row 3 enables the rest of row 3.
void TForm7::frm7_cb1_Feld2Change(QObject*) {
    try {
        // The focus is noted first, because Qt takes it away from a widget that gets disabled.
        QWidget* fokus = QApplication::focusWidget();
        // Without a second field there can be no third one. The reset has to come before zeile3 is
        // worked out, or row 3 would be judged by its old choice.
        if (Gewaehlt(frm7_cb1_Feld2).isEmpty()) frm7_cb1_Feld3->setItemIndex(-1);
        const bool zeile2 = !Gewaehlt(frm7_cb1_Feld2).isEmpty();
        for (QWidget* w : std::initializer_list<QWidget*>{frm7_cb1_Operator2, frm7_ed1_Suche2, frm7_cb1_Bedingung2,
                                                          frm7_cb1_Feld3})
            Freigeben(w, zeile2);
        const bool zeile3 = !Gewaehlt(frm7_cb1_Feld3).isEmpty();
        for (QWidget* w : std::initializer_list<QWidget*>{frm7_cb1_Operator3, frm7_ed1_Suche3, frm7_cb1_Bedingung3})
            Freigeben(w, zeile3);
        frm7_btn1_AktuellClick(this);
        // The widget that had the focus may be one that was just disabled, so it gets the focus
        // back only while it is enabled.
        if (fokus && fokus->isEnabled()) fokus->setFocus();
    } catch (const std::exception& e) {
        Fehler("frm7_cb1_Feld2Change", e);
    }
}

void TForm7::frm7_cb1_FeldDateChange(QObject*) {
    const bool an = !Gewaehlt(frm7_cb1_FeldDate).isEmpty();
    Freigeben(frm7_ed1_Date1, an);
    Freigeben(frm7_ed1_Date2, an);
    for (vcl::TImage* i : {frm7_img1_Datum1, frm7_img1_Datum2, frm7_img1_AuswahlD, frm7_img1_SchereD})
        i->setVisible(an);
    frm7_btn1_AktuellClick(this);
}

void TForm7::frm7_cb1_FeldTimeChange(QObject*) {
    const bool an = !Gewaehlt(frm7_cb1_FeldTime).isEmpty();
    Freigeben(frm7_cb1_Time1, an);
    Freigeben(frm7_cb1_Time2, an);
    frm7_img1_AuswahlT->setVisible(an);
    frm7_img1_SchereT->setVisible(an);
    frm7_btn1_AktuellClick(this);
}

void TForm7::frm7_cb1_FeldSortChange(QObject*) {
    Freigeben(frm7_cb1_Sortierung, !Gewaehlt(frm7_cb1_FeldSort).isEmpty());
    frm7_btn1_AktuellClick(this);
}

void TForm7::frm7_clb1_FelderClickCheck(QObject*) { frm7_btn1_AktuellClick(this); }

void TForm7::frm7_img1_AlleSetzenClick(QObject*) {
    // Tag 1 asks for clearing, another value for ticking; frm7_img1_AlleLoeschenClick sets it just
    // before calling this handler.
    const bool loeschen = frm7_img1_AlleSetzen->takeTag() == 1;
    for (int i = 0; i < frm7_clb1_Felder->Count(); ++i) frm7_clb1_Felder->setChecked(i, !loeschen);
    // The first column stays ticked even when clearing: with 5 columns and Tag 1 all five are
    // unticked, then index 0 is ticked again.
    if (frm7_clb1_Felder->Count() > 0) frm7_clb1_Felder->setChecked(0, true);
    frm7_btn1_AktuellClick(this);
}

void TForm7::frm7_img1_AlleLoeschenClick(QObject*) {
    frm7_img1_AlleSetzen->Tag = 1;
    frm7_img1_AlleSetzenClick(this);
}

void TForm7::frm7_img1_SchereClick(QObject*) {
    try {
        // A Tag other than 0 resets without asking; it is tested first, so the question is then
        // not even shown.
        if (frm7_img1_Schere->takeTag() == 0 &&
            vcl::MsgBox("Wollen Sie alle Suchangaben und die SQL-Anzeige löschen?", "Sicherheitsabfrage",
                        vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        // If the entry is not found, IndexOf gives -1 and qMax turns it into 0, the first
        // operator. The qMin below gives -1 for an empty list.
        const int op = qMax(0, frm7_cb1_Operator1->IndexOf("LIKE %...%"));
        for (vcl::TComboBox* c : {frm7_cb1_Operator1, frm7_cb1_Operator2, frm7_cb1_Operator3})
            c->setItemIndex(qMin(op, c->ItemCount() - 1));
        frm7_img1_AlleSetzen->Tag = 0;
        frm7_img1_AlleSetzenClick(this);

        frm7_cb1_Feld1->setItemIndex(frm7_cb1_Feld1->ItemCount() > 0 ? 0 : -1);
        frm7_cb1_Feld2->setItemIndex(-1);
        frm7_cb1_Feld3->setItemIndex(-1);
        for (vcl::TEdit* e : {frm7_ed1_Suche1, frm7_ed1_Suche2, frm7_ed1_Suche3}) e->setText(QString());
        for (vcl::TComboBox* c : {frm7_cb1_Bedingung1, frm7_cb1_Bedingung2, frm7_cb1_Bedingung3}) c->setItemIndex(0);
        frm7_cb1_FeldDate->setItemIndex(-1);
        frm7_ed1_Date1->setText("2010-01-01");
        frm7_ed1_Date2->setText("2099-12-31");
        frm7_cb1_FeldTime->setItemIndex(-1);
        frm7_cb1_Time1->setItemIndex(frm7_cb1_Time1->ItemCount() > 0 ? 0 : -1);
        frm7_cb1_Time2->setItemIndex(frm7_cb1_Time2->ItemCount() - 1);
        frm7_cb1_FeldSort->setItemIndex(-1);
        frm7_cb1_Sortierung->setItemIndex(0);

        // The change handlers are called by hand after the choices are reset, so that the enabled
        // fields and visible icons match the now empty selections.
        frm7_cb1_Feld2Change(this);
        frm7_cb1_FeldDateChange(this);
        frm7_cb1_FeldTimeChange(this);
        frm7_cb1_FeldSortChange(this);
        frm7_cb1_Feld1->SetFocus();
    } catch (const std::exception& e) {
        Fehler("frm7_img1_SchereClick", e);
    }
}

}  // namespace pelsamo
