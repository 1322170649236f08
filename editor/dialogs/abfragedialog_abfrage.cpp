// The statement builder and the sending of the statement.

#include "editor/dialogs/abfragedialog.h"

#include "common/db_connect.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "editor/data/datensatz_werte.h"
#include "editor/dialogs/abfrage_bauen.h"
#include "editor/dialogs/abfrage_ergebnis.h"
#include "editor/dialogs/abfrage_korrektur.h"
#include "platform/db.h"
#include "platform/sqltext.h"

#include <QApplication>

#include <algorithm>

namespace pelsamo {

// Collects the choices of the search page into an AbfrageVorgaben, has AbfrageBauen turn them into
// SQL and puts the text into the memo. Nothing is sent here: frm7_btn1_SendenClick later takes its
// statement from the memo.
void TForm7::frm7_btn1_AktuellClick(QObject*) {
    try {
        // Must be read before the group is disabled, because Qt takes the focus away from a widget
        // that becomes disabled.
        QWidget* fokus = QApplication::focusWidget();
        common::db::Sanduhr sanduhr;
        frm7_grp1_Angaben->setEnabled(false);

        const common::MainContext* m = common::Main();
        AbfrageVorgaben v;
        v.hochkomma = m ? m->zHochkomma : QString();
        v.tabelle = Tabelle();
        // One unchecked field is enough to clear alleFelder. With three fields and the second
        // unchecked, ausgabeFelder holds the first and third and alleFelder is false.
        for (int i = 0; i < frm7_clb1_Felder->Count(); ++i) {
            if (frm7_clb1_Felder->Checked(i)) v.ausgabeFelder << frm7_clb1_Felder->Item(i);
            else v.alleFelder = false;
        }
        // The four arrays run in parallel: index i is the same search row in each of them. The
        // first row has no condition before it, hence the nullptr, which becomes an empty string
        // below.
        const vcl::TComboBox* felder[3] = {frm7_cb1_Feld1, frm7_cb1_Feld2, frm7_cb1_Feld3};
        const vcl::TComboBox* ops[3] = {frm7_cb1_Operator1, frm7_cb1_Operator2, frm7_cb1_Operator3};
        const vcl::TEdit* werte[3] = {frm7_ed1_Suche1, frm7_ed1_Suche2, frm7_ed1_Suche3};
        const vcl::TComboBox* vorher[3] = {nullptr, frm7_cb1_Bedingung1, frm7_cb1_Bedingung2};
        for (int i = 0; i < 3; ++i)
            v.zeilen[size_t(i)] = {Gewaehlt(felder[i]), ops[i]->Text(), werte[i]->Text(),
                                   vorher[i] ? vorher[i]->Text() : QString()};
        v.datumFeld = Gewaehlt(frm7_cb1_FeldDate);
        v.datumVon = frm7_ed1_Date1->Text();
        v.datumBis = frm7_ed1_Date2->Text();
        v.zeitFeld = Gewaehlt(frm7_cb1_FeldTime);
        v.zeitVon = frm7_cb1_Time1->Text();
        v.zeitBis = frm7_cb1_Time2->Text();
        v.sortFeld = Gewaehlt(frm7_cb1_FeldSort);
        v.absteigend = frm7_cb1_Sortierung->Text() == QLatin1String("Absteigend");
        v.limit = frm7_cb1_Limit->Text();

        // Stays null unless the connection is open. The character check below then answers false
        // without a query, and AbfrageBauen has to work without a connection.
        vcl::TSQLConnection* bank = m && m->lzBank && m->lzBank->Connected() ? m->lzBank : nullptr;
        // a value its column's character set cannot hold is compared with the column as utf8mb4
        const auto fremd = [&](const QString& feld, const QString& wert) {
            // Plain ASCII values skip the check: "Mueller" does not reach FremdeZeichen, "Müller"
            // does because ü is 0xFC. The tests in the return line are ordered so that the call
            // comes last.
            const bool hoch = std::any_of(wert.begin(), wert.end(), [](QChar c) { return c.unicode() >= 0x80; });
            return bank && hoch && !feld.isEmpty() && !FremdeZeichen(bank, v.tabelle, feld, wert).isEmpty();
        };
        for (SuchZeile& z : v.zeilen) z.fremd = fremd(z.feld, z.wert);
        // Both bounds are joined into one test string because a single flag covers the pair: one
        // foreign character in either bound sets it for the whole range.
        v.datumFremd = fremd(v.datumFeld, v.datumVon + v.datumBis);
        v.zeitFremd = fremd(v.zeitFeld, v.zeitVon + v.zeitBis);
        const AbfrageErgebnis e = AbfrageBauen(v, bank);
        // Has to come before the focus is given back: a widget inside a disabled group reports
        // itself as disabled, and the test of fokus below would fail.
        frm7_grp1_Angaben->setEnabled(true);
        sanduhr.aus();
        if (!e.ok()) {
            // no statement that does not match the choices stays in the memo
            frm7_mem1_SQL->Clear();
            vcl::MsgBox(e.fehler, "Abfrage nicht möglich", vcl::mbIconWarning);
            return;
        }
        frm7_mem1_SQL->setText(SQL_Korrektur(e.sql));
        // The widget that had the focus before the click gets it back, so typing can go on. In an
        // edit field the cursor goes to the end with nothing selected.
        if (fokus && fokus->isEnabled() && fokus->isVisible()) {
            fokus->setFocus();
            if (auto* ed = qobject_cast<vcl::TEdit*>(fokus); ed && ed->Name().contains("_ed")) ed->end(false);
        }
    } catch (const std::exception& e) {
        Fehler("frm7_btn1_AktuellClick", e);
    }
}

// Checks the memo's text, runs it, shows its rows and status lines in this dialog and switches the
// page. The text may come from the builder, a loaded file or the keyboard, so it is corrected and
// checked again here.
void TForm7::frm7_btn1_SendenClick(QObject*) {
    try {
        // Column 0 stands for unsorted: ErgebnisZelleMalen draws the arrow from column 1 on, so a
        // new result starts without one.
        oSortAbsteigendSQL = false;
        iSortSpalteSQL = 0;
        const QString text = frm7_mem1_SQL->Text().trimmed();
        if (text.isEmpty()) {
            vcl::MsgBox("Bitte geben Sie erst Suchangaben bzw. einen SQL Befehl an.", "Information",
                        vcl::mbIconInformation);
            return;
        }
        const QString sql = SQL_Korrektur(text);
        common::MainContext* m = common::Main();
        // one SELECT or SHOW statement only: the builder's result is read-only
        if (!vcl::IsSingleReadStatement(sql)) {
            ergebnisVeraltet_ = true;
            const QString q = m ? m->zHochkomma : QString();
            vcl::MsgBox("Die SQL Anweisung darf nur ein SELECT-Befehl sein,\rz.B. SELECT * From " + q + Tabelle() + q,
                        "Information", vcl::mbIconWarning);
            return;
        }
        if (!m || !common::DB_ConnectPruefen(0)) return;

        // Disabled before ProcessMessages, which could otherwise deliver a second click and start
        // this handler again while it is running.
        frm7_btn1_Senden->setEnabled(false);
        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();

        // the query's status lines go to this dialog's page, not into the main log
        vcl::TRichEdit* log = m->frm1_rtf1_Status;
        // The query writes into the main log, so its content is set aside as HTML and the log
        // emptied; what it holds after the read belongs to the query. The flag for an empty log
        // keeps it from being refilled with the HTML of an empty document.
        const bool logLeer = log->LineCount() == 0;
        const QString logVorher = logLeer ? QString() : log->toHtml();
        log->Clear();
        // Switched off for the read alone and then put back to its former value, so the main
        // window's setting survives the query.
        const bool keineTexte = m->oKeineTexte;
        m->oKeineTexte = false;
        const qint64 n = AbfrageErgebnisLesen(sql, frm7_grd2_Daten, frm7_lb1_Daten, &herkunft_);
        m->oKeineTexte = keineTexte;
        // a refused statement leaves the rows before it on the page, for reading only
        ergebnisVeraltet_ = n < 0;

        frm7_rtf3_Status->Clear();
        if (log->LineCount() > 0) frm7_rtf3_Status->setHtml(log->toHtml());
        log->Clear();
        if (!logLeer) log->setHtml(logVorher);
        log->ScrollToEnd();

        // the statement may read any table: the bar names the one the result comes from
        if (n >= 0) {
            // Changes on success only, and 0 rows count as success. If 120 rows are shown and the
            // next statement gives -1, the caption below still says 120, matching the rows left in
            // the grid.
            iErgebnisZeilen_ = n;
            StatusZeile(HerkunftTabellen(herkunft_));
        }
        frm7_lbl2_Titel->setCaption("Inhalt der Tabelle (" + QString::number(iErgebnisZeilen_) + "):");
        // Cell (0, 0) carries the record the painter cuts the column titles from. The list's first
        // line is that record; its second holds the column types used for sorting.
        frm7_grd2_Daten->setCell(0, 0, frm7_lb1_Daten->Count() > 0 ? frm7_lb1_Daten->Item(0) : QStringLiteral("|Error?|"));
        frm7_grd2_Daten->viewport()->update();

        frm7_btn1_Senden->setEnabled(true);
        sanduhr.aus();
        vcl::ProcessMessages();
        frm7_tabReiter->setActivePageIndex(1);
    } catch (const std::exception& e) {
        frm7_btn1_Senden->setEnabled(true);
        Fehler("frm7_btn1_SendenClick", e);
    }
}

}  // namespace pelsamo
