// Page 2 "Tables": the commands on whole databases and tables. Every command
// checks its right, asks before it changes anything, names what it changes,
// and logs its steps into the page's log.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/data/db_befehle.h"
#include "editor/data/db_spalten.h"

#include "common/db_befehle.h"
#include "common/db_connect.h"
#include "common/db_fehlerlage.h"
#include "common/maincontext.h"
#include "common/sicherheit.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/sqltext.h"

namespace pelsamo {

namespace {

// Runs the commands that create and drop databases, that create, rename, empty, drop and convert
// tables, and keeps the page's buttons in step with the chosen name. A command passes its checks
// and question, sends its statement through DB_TabelleFunktionen and reports the outcome. The
// table choice frm1_cb3_TabelleName is the shared state: TabelleInAuswahl asks it instead of the
// server. Commands that change which tables exist therefore call TabellenNeuVerbinden, which
// refills it, before TabelleWaehlen sets the selection. That call runs the change handler, which
// enables the buttons for the next command.
const QString kPruefenHinweis = QStringLiteral("Benutzen Sie ein Tool wie myPhpAdmin und prüfen Sie,\r");

// Why the server refused the main query's last statement, in German words with its
// text behind, on one line; "" when it named no reason.
QString ServerGrundDerAbfrage() {
    // The text belongs to the last statement of the shared query, so a caller has to fetch it
    // before another statement runs there. A missing main context or query counts as no reason.
    const common::MainContext* m = common::Main();
    const vcl::TSQLQuery* q = m ? m->lzQuery : nullptr;
    if (!q || q->LastError().isEmpty()) return QString();
    return common::db::ServerGrund(q->LastErrorNumber(), q->LastError()).replace(u'\r', u' ');
}

// Names that differ only in case count as the same here: "Kunden" and "kunden" match.
bool Gleich(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The connection speaks Windows-1252: a character outside it would reach the
// server as '?' and could name another table or database. Such a name is
// refused before anything is asked.
bool NameUebertragbar(const QString& name, const QString& was) {
    // "Größe" passes, since ö and ß exist in Windows-1252; "Łódź" is refused because of Ł and ź.
    // On false the user has already seen the message, so a caller just ends its command.
    const QString fremd = vcl::ansiFremdeZeichen(name);
    if (fremd.isEmpty()) return true;
    vcl::MsgBox("Der Name der " + was + " >" + name + "< enthält Zeichen, die die Verbindung zur Datenbank " +
                    "nicht übertragen kann: " + fremd + "\r\rBitte wählen Sie einen anderen Namen.",
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    return false;
}

}  // namespace

void TForm1::TabellenSeiteVerbinden() {
    // The chained assignment gives the button and its icon the same handler, so both ways run the
    // same checks and questions.
    frm1_btn3_DBAnlegen->OnClick = frm1_img3_DBAnlegen->OnClick = vcl::method(this, &TForm1::frm1_btn3_DBAnlegenClick);
    frm1_btn3_DBLoesch->OnClick = frm1_img3_DBLoesch->OnClick = vcl::method(this, &TForm1::frm1_btn3_DBLoeschClick);
    frm1_btn3_TabelleNeu->OnClick = frm1_img3_NeuTabelle->OnClick =
        vcl::method(this, &TForm1::frm1_img3_NeuTabelleClick);
    frm1_btn3_TabelleName->OnClick = vcl::method(this, &TForm1::frm1_btn3_TabelleNameClick);
    frm1_img3_SchereTabAkt->OnClick = vcl::method(this, &TForm1::frm1_img3_SchereTabAktClick);
    frm1_btn3_TabelleLeer->OnClick = vcl::method(this, &TForm1::frm1_btn3_TabelleLeerClick);
    frm1_btn3_TabelleLoe->OnClick = frm1_img3_SchereTabNeu->OnClick =
        vcl::method(this, &TForm1::frm1_btn3_TabelleLoeClick);
    frm1_btn3_Kollation->OnClick = vcl::method(this, &TForm1::frm1_btn3_KollationClick);
    frm1_cb3_Kollation->OnChange = vcl::method(this, &TForm1::frm1_cb3_KollationChange);
    frm1_btnKonvert->OnClick = vcl::method(this, &TForm1::frm1_btnKonvertClick);
    frm1_cb3_TabelleName->OnChange = vcl::method(this, &TForm1::frm1_cb3_TabelleNameChange);
    frm1_ed3_TabelleName->OnChange = vcl::method(this, &TForm1::frm1_ed3_TabelleNameChange);
}

// Looks into the list filled at the last connect. A table created or dropped since then shows up
// correctly only after TabellenNeuVerbinden.
bool TForm1::TabelleInAuswahl(const QString& tabelle) const {
    for (const QString& t : frm1_cb3_TabelleName->Items())
        if (Gleich(t, tabelle)) return true;
    return false;
}

// Reconnecting disables the pages for a moment, which moves the page control off the
// tables page; the command stays where it was started.
void TForm1::TabellenNeuVerbinden() {
    const int seite = frm1_tabReiter->ActivePageIndex();
    common::DB_ConnectReset(1, frm1_btn2_dbConnect);
    // After a failed reconnect the page is disabled, and the page control then stays where it is
    // instead of showing a locked page.
    if (frm1_tabReiter->isTabEnabled(seite)) frm1_tabReiter->setActivePageIndex(seite);
}

// The table choice shows `tabelle`: its entry, or the name as typed when there is
// none; the commands follow the choice.
void TForm1::TabelleWaehlen(const QString& tabelle) {
    // The first match ignoring case wins. With the entries "artikel" and "Kunden", the call for
    // "kunden" finds index 1 and shows "Kunden"; the call for "neu" leaves -1 and shows the typed
    // text. An empty name clears the choice.
    int i = -1;
    for (int k = 0; k < frm1_cb3_TabelleName->Items().size() && i < 0; ++k)
        if (Gleich(frm1_cb3_TabelleName->Item(k), tabelle)) i = k;
    frm1_cb3_TabelleName->setItemIndex(i);
    if (i < 0) frm1_cb3_TabelleName->setText(tabelle);
    // The handler is called directly so that the buttons fit the new choice in each case, also
    // when only the text was set.
    frm1_cb3_TabelleNameChange(frm1_cb3_TabelleName);
}

void TForm1::frm1_btn3_DBAnlegenClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 40)) return;
        const QString name = frm1_ed3_DBName->text().trimmed();
        if (name.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Bitte geben Sie erst eine neue Bezeichnung an."), QString());
            frm1_ed3_DBName->selectAll();
            frm1_ed3_DBName->setFocus();
            return;
        }
        if (!NameUebertragbar(name, QStringLiteral("Datenbank"))) return;
        if (vcl::MsgBox("Wollen Sie die Datenbank >" + name + " wirklich neu anlegen?<",
                        QStringLiteral("Sicherheitsabfrage"),
                        vcl::mbYesNo | vcl::mbIconQuestion | vcl::mbDefButton2) != vcl::idYes)
            return;
        LogZeile(frm1_rtf3_Status, 100, kBlau, "\tDatenbank anlegen:\t" + name);
        // No table is involved, so "<keine>" stands where the table commands pass their table's
        // name.
        const bool ok = DB_TabelleFunktionen(
            1, QStringLiteral("<keine>"),
            "CREATE DATABASE " + vcl::SqlIdent(name) + " DEFAULT CHARACTER SET latin1 COLLATE latin1_german1_ci",
            frm1_rtf3_Status);
        // No reconnect follows: the connection stays on its database, and the tables in the choice
        // are not affected by a new, empty one.
        if (ok) {
            LogZeile(frm1_rtf3_Status, 101, kGruen, QStringLiteral("\tDatenbank angelegt:\tErfolgreich"));
        } else {
            LogZeile(frm1_rtf3_Status, 101, kRot, QStringLiteral("\tDatenbank anlegen:\tNicht erfolgreich!?"));
            vcl::MsgBox("Neue Datenbank >" + name + "< ist nicht angelegt worden.\r\r" + kPruefenHinweis +
                            "ob die Datenbank doch (schon) existiert.",
                        QString());
        }
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn3_DBAnlegenClick", e);
    }
}

// Dropping a database is the right to drop databases; the connected one needs a second Yes.
void TForm1::frm1_btn3_DBLoeschClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 41)) return;
        const QString name = frm1_ed3_DBName->text().trimmed();
        if (name.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Bitte geben Sie erst eine gütlige Bezeichnung an."), QString());
            frm1_ed3_DBName->selectAll();
            frm1_ed3_DBName->setFocus();
            return;
        }
        if (!NameUebertragbar(name, QStringLiteral("Datenbank"))) return;
        // mbDefButton2 makes No the default, so a quick Enter drops nothing. The same flags serve
        // both questions.
        const int frage = vcl::mbYesNo | vcl::mbIconError | vcl::mbDefButton2;
        if (vcl::MsgBox("Wollen Sie die Datenbank >" + name + " wirklich KOMPLETT löschen!?<",
                        QStringLiteral("Sicherheitsabfrage"), frage) != vcl::idYes)
            return;
        // The second question is reached only when the names match, and case does not matter:
        // connected to "Lager", a typed "lager" is asked about twice.
        if (Gleich(name, zBankname) &&
            vcl::MsgBox("Die Datenbank >" + name + "< ist die verbundene Datenbank.\r\r" +
                            "Wollen Sie sie mit allen Tabellen und Daten wirklich löschen!?",
                        QStringLiteral("Sicherheitsabfrage"), frage) != vcl::idYes)
            return;
        LogZeile(frm1_rtf3_Status, 100, kBlau, "\tDatenbank löschen:\t" + name);
        const bool ok = DB_TabelleFunktionen(1, QStringLiteral("<keine>"), "DROP DATABASE " + vcl::SqlIdent(name),
                                             frm1_rtf3_Status);
        // The reconnect runs after a refusal too, because the page has to show the server's
        // present state either way. The outcome was already taken into ok and does not depend on
        // whether the connection comes back.
        TabellenNeuVerbinden();
        if (ok) {
            LogZeile(frm1_rtf3_Status, 101, kGruen, QStringLiteral("\tDatenbank löschen:\tErfolgreich"));
        } else {
            LogZeile(frm1_rtf3_Status, 101, kRot, QStringLiteral("\tDatenbank löschen:\tNicht erfolgreich!?"));
            vcl::MsgBox("Vorhandene Datenbank >" + name + "< ist nicht gelöscht worden.\r\r" + kPruefenHinweis +
                            "ob die Datenbank tatsächlich noch existiert.",
                        QString());
        }
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn3_DBLoeschClick", e);
    }
}

// A new table has one column FELD_ID: an auto-increment integer with a unique
// index, no primary key. It is created in one statement, on InnoDB
// so that several workstations may write it and bulk moves run in a transaction.
void TForm1::frm1_img3_NeuTabelleClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 10)) return;
        const QString t = frm1_cb3_TabelleName->Text().trimmed();
        // The name is typed into the same box that lists the tables. An entry already in the list
        // cannot be created again, also in another case: with "kunden" listed, "KUNDEN" is
        // refused.
        if (t.isEmpty() || TabelleInAuswahl(t)) {
            vcl::MsgBox("Bitte geben Sie einen anderen/neuen Tabellennamen an.\r\r=> " + t, QString());
            frm1_btn3_TabelleNeu->setEnabled(false);
            frm1_cb3_TabelleName->setFocus();
            return;
        }
        if (!NameUebertragbar(t, QStringLiteral("Tabelle"))) return;
        if (vcl::MsgBox("Wollen Sie wirkich die Tabelle >" + t + "< neu anlegen?", QStringLiteral("Tabelle neu anlegen"),
                        vcl::mbYesNo | vcl::mbIconWarning) != vcl::idYes)
            return;
        // The collation goes into the statement as bare text, not through SqlIdent, so only a
        // value that KollationErlaubt accepts may get there. Anything else falls back to
        // latin1_german1_ci, which belongs to the latin1 character set named in the statement.
        const QString kollation = KollationErlaubt(zKollation) ? zKollation : QStringLiteral("latin1_german1_ci");
        LogZeile(frm1_rtf3_Status, 100, kBlau, "\tTabelle neu:\t" + t);
        const bool ok = DB_TabelleFunktionen(
            1, t,
            "CREATE TABLE " + vcl::SqlIdent(t) +
                " (`FELD_ID` INT NOT NULL AUTO_INCREMENT, UNIQUE (`FELD_ID`))"
                " ENGINE = InnoDB CHARACTER SET latin1 COLLATE " + kollation,
            frm1_rtf3_Status);
        // The choice has to be refilled first: the test that follows looks for the new table there
        // and would not find it in the old list.
        TabellenNeuVerbinden();
        if (ok && TabelleInAuswahl(t)) {
            LogZeile(frm1_rtf3_Status, 101, kGruen, QStringLiteral("\tTabelle neu anlegen:\tErfolgreich"));
            TabelleWaehlen(t);
        } else {
            LogZeile(frm1_rtf3_Status, 101, kRot, QStringLiteral("\tTabelle neu anlegen:\tNicht erfolgreich!?"));
            // The wanted name stays in the box although it is no entry, so the user can correct it
            // and try again.
            TabelleWaehlen(t);
            vcl::MsgBox("Neue Tabelle >" + t + "< noch nicht\rin der Auswahl enthalten.\r\r" + kPruefenHinweis +
                            "ob die Tabelle bereits in der Datenbank existiert.",
                        QString());
        }
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img3_NeuTabelleClick", e);
    }
}

void TForm1::frm1_btn3_TabelleNameClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 11)) return;
        const QString neu = frm1_ed3_TabelleName->text().trimmed();
        const QString alt = frm1_cb3_TabelleName->Text();
        // Used when the input is refused: the rename button goes off until a name changes, and the
        // new name is selected for typing over. A No to the later question does not come here, so
        // the button stays usable.
        auto abbrechen = [this] {
            frm1_btn3_TabelleName->setEnabled(false);
            frm1_ed3_TabelleName->setFocus();
            frm1_ed3_TabelleName->selectAll();
        };
        if (alt.isEmpty()) return abbrechen();
        // The old name must be an entry of the list, since the box also accepts typed text that
        // names no table.
        if (!TabelleInAuswahl(alt)) {
            vcl::MsgBox("Es können nur Tabellen aus der Auswahlliste umbenannt werden.\r\r=> " + alt, QString());
            return abbrechen();
        }
        // the server folds table names: a name that differs only in case, or names another table, is no new name
        if (neu.isEmpty() || neu == QLatin1String("<Neuer Name>") || neu == QLatin1String("<neuer Name>") ||
            Gleich(neu, alt) || TabelleInAuswahl(neu)) {
            vcl::MsgBox("Bitte geben Sie einen anderen Tabellennamen an.\r\r=> " + alt, QString());
            return abbrechen();
        }
        if (!NameUebertragbar(alt, QStringLiteral("Tabelle")) || !NameUebertragbar(neu, QStringLiteral("Tabelle")))
            return abbrechen();
        if (vcl::MsgBox("Wollen Sie wirkich die Tabelle umbenennen!?\r\r" + QStringLiteral("Aktueller Tabellenname\t: ") +
                            alt + "\r" + "Neuer Tabellenname    \t: " + neu + "\r",
                        QStringLiteral("Tabelle umbenennen"),
                        vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) != vcl::idYes)
            return;
        // Both sides name the connected database. RENAME TABLE moves a table when the two
        // databases differ, so using zBankname twice keeps it where it is.
        const QString sql = "RENAME TABLE " + vcl::SqlIdent(zBankname) + "." + vcl::SqlIdent(alt) + " TO " +
                            vcl::SqlIdent(zBankname) + "." + vcl::SqlIdent(neu);
        LogZeile(frm1_rtf3_Status, 100, kNavy, "\tTabelle umbenennen: " + alt + " => " + neu);
        LogZeile(frm1_rtf3_Status, 1, kBlau, " \tSQL-Befehl: " + sql);
        const bool ok = DB_TabelleFunktionen(2, alt, sql, frm1_rtf3_Status);
        if (!ok) {
            LogZeile(frm1_rtf3_Status, 101, kRot, QStringLiteral("\tTabelle umbenennen:\tNicht erfolgreich!?"));
            vcl::MsgBox("Tabelle >" + alt + "< ist nicht umbenannt worden.\r\r" + lzBank->LastError(),
                        QStringLiteral("Umbenennen nicht möglich"), vcl::mbIconWarning);
            // After a refusal the list is still right, so the command ends without a reconnect and
            // the old name stays chosen.
            return;
        }
        LogZeile(frm1_rtf3_Status, 101, kGruen, QStringLiteral("\tTabelle umbenennen:\tErfolgreich"));
        TabellenNeuVerbinden();
        TabelleWaehlen(neu);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn3_TabelleNameClick", e);
    }
}

void TForm1::frm1_img3_SchereTabAktClick(QObject*) {
    frm1_ed3_TabelleName->setText(QStringLiteral("<neuer Name>"));
    // The placeholder counts as no new name, so this call switches the rename button off and hides
    // the scissors icon that was just clicked.
    frm1_ed3_TabelleNameChange(frm1_ed3_TabelleName);
}

// Tag 1: an import empties its target table (name in the hint, log on the import page).
void TForm1::frm1_btn3_TabelleLeerClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 13)) return;
        // The tag is fetched before the name because it decides where the name comes from: the
        // button's hint for an import, the table choice for a click on the page.
        const int tag = frm1_btn3_TabelleLeer->takeTag();
        const bool import = tag == 1;
        const QString t = (import ? frm1_btn3_TabelleLeer->Hint() : frm1_cb3_TabelleName->Text()).trimmed();
        QObject* log = import ? static_cast<QObject*>(frm1_rtf4_Status) : frm1_rtf3_Status;
        // Cleared only once t holds the name. Done earlier, an import would find an empty name and
        // end at the next test without emptying its table.
        frm1_btn3_TabelleLeer->setHint(QString());
        if (t.isEmpty()) {
            frm1_btn3_TabelleLoe->setEnabled(false);
            frm1_btn3_TabelleLeer->setEnabled(false);
            return;
        }
        if (!NameUebertragbar(t, QStringLiteral("Tabelle"))) return;
        // A click on the page is asked about regardless of oAbfrageAuto; an import only when
        // oAbfrageAuto is off. In the import's question Yes is the default button, in the other
        // one No.
        if (!import || !oAbfrageAuto) {
            const int flags = vcl::mbYesNo | vcl::mbIconError | (import ? 0 : vcl::mbDefButton2);
            if (vcl::MsgBox("Wollen Sie wirklich den Inhalt der Tabelle >" + t + "<\rleeren!?",
                            QStringLiteral("Tabelle leeren"), flags) != vcl::idYes)
                return;
        }
        LogZeile(log, 100, kBlau, "\tTabelle leeren:\t" + t);
        // TRUNCATE commits at once and cannot be rolled back. It also restarts the auto-increment
        // counter, so the next row of a table with FELD_ID gets 1 again.
        const bool ok = DB_TabelleFunktionen(2, t, "TRUNCATE " + vcl::SqlIdent(t), log);
        if (ok) {
            // the choice keeps the emptied table
            LogZeile(log, 101, kGruen, QStringLiteral("\tTabelle leeren:\tErfolgreich"));
        } else {
            // Fetched right after the failed statement, while the shared query still holds its
            // error. With no reason given, the message falls back to the general advice to check
            // the table with a tool.
            const QString grund = ServerGrundDerAbfrage();
            LogZeile(log, 101, kRot, "\tTabelle leeren:\tNicht erfolgreich!?" + (grund.isEmpty() ? QString() : " - " + grund));
            vcl::MsgBox("Vorhandene Tabelle >" + t + "< ist nicht geleert worden.\r\r" +
                            (grund.isEmpty() ? kPruefenHinweis + "ob die Daten in der Tabelle tatsächlich noch existieren."
                                             : "Grund: " + grund),
                        QString());
        }
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn3_TabelleLeerClick", e);
    }
}

void TForm1::frm1_btn3_TabelleLoeClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 12)) return;
        const QString t = frm1_cb3_TabelleName->Text().trimmed();
        if (t.isEmpty()) {
            frm1_btn3_TabelleLoe->setEnabled(false);
            frm1_btn3_TabelleLeer->setEnabled(false);
            return;
        }
        if (!NameUebertragbar(t, QStringLiteral("Tabelle"))) return;
        if (vcl::MsgBox("Wollen Sie wirklich die Tabelle >" + t + "<\rKOMPLETT mit Inhalt löschen!?",
                        QStringLiteral("Tabelle löschen"),
                        vcl::mbYesNo | vcl::mbIconError | vcl::mbDefButton2) != vcl::idYes)
            return;
        LogZeile(frm1_rtf3_Status, 100, kBlau, "\tTabelle löschen:\t" + t);
        // The result of the call is not used. Whether the drop worked is read from the refilled
        // choice, so the reconnect has to come before the test: the old list would still contain
        // the table and report a failure.
        DB_TabelleFunktionen(2, t, "DROP TABLE " + vcl::SqlIdent(t), frm1_rtf3_Status);
        TabellenNeuVerbinden();
        if (!TabelleInAuswahl(t)) {
            // no other table takes its place unasked
            LogZeile(frm1_rtf3_Status, 101, kGruen, QStringLiteral("\tTabelle löschen:\tErfolgreich"));
            TabelleWaehlen(QString());
        } else {
            TabelleWaehlen(t);
            LogZeile(frm1_rtf3_Status, 101, kRot, QStringLiteral("\tTabelle löschen:\tNicht erfolgreich!?"));
            vcl::MsgBox("Vorhandene Tabelle >" + t + "< ist immer noch\rin der Auswahl enthalten.\r\r" +
                            kPruefenHinweis + "ob die Tabelle tatsächlich noch in der Datenbank existiert.",
                        QString());
        }
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn3_TabelleLoeClick", e);
    }
}

void TForm1::frm1_btn3_KollationClick(QObject*) {
    const QString k = frm1_cb3_Kollation->Text();
    // Only remembers the collation for the next new table or conversion; existing tables stay as
    // they are. A value outside the offered ones leaves zKollation unchanged, and the button goes
    // off until the choice changes again.
    if (KollationErlaubt(k)) zKollation = k;
    frm1_btn3_Kollation->setEnabled(false);
}

void TForm1::frm1_cb3_KollationChange(QObject*) { frm1_btn3_Kollation->setEnabled(true); }

// Only character columns change their collation; every column keeps the rest of
// its definition as the server holds it just before (a CHECK, a default
// expression, INVISIBLE, the comment), compared afterwards.
void TForm1::frm1_btnKonvertClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 11)) return;
        const QString t = frm1_cb3_TabelleName->Text().trimmed();
        if (t.isEmpty() || !TabelleInAuswahl(t)) {
            vcl::MsgBox("Es können nur Tabellen aus der Auswahlliste konvertiert werden.\r\r=> " + t, QString());
            return;
        }
        if (!NameUebertragbar(t, QStringLiteral("Tabelle"))) return;
        // Checked before anything is read, because zKollation becomes part of each column
        // definition sent to the server.
        if (!KollationErlaubt(zKollation)) {
            vcl::MsgBox("Die Kollation >" + zKollation + "< ist keine der angebotenen Kollationen.", QString());
            return;
        }
        if (vcl::MsgBox("Wollen Sie wirklich alle Felder der Tabelle >" + t + "<\r" + "in die Kollation >" +
                            zKollation + "< konvertieren (Convert)!?\r\r" +
                            "Wir empfehlen, vorher die Tabelle komplett zu sichern.",
                        QStringLiteral("Sicherheitsabfrage"),
                        vcl::mbYesNo | vcl::mbIconError | vcl::mbDefButton2) != vcl::idYes)
            return;
        QString grund;
        const auto spalten = SpaltenLesen(t, &grund);
        // Without a column list nothing has been changed yet, so the command ends with the reason
        // in the log.
        if (!spalten) {
            LogZeile(frm1_rtf3_Status, 101, kRot, "\tConvert erfolgt: NOT " + grund);
            return;
        }
        if (oDebug) {
            QStringList namen;
            for (const SpaltenDef& d : *spalten) namen << d.name;
            vcl::MsgBox("Felddaten zFeld: \r\r=> |" + namen.join(u'|') + "|", QString());
        }
        // the server may leave out a collation that is the table's default: both
        // sides are compared with the new collation written out
        const auto mitKollation = [this](const QString& definition) {
            return DefinitionMitKollation(definition, zKollation);
        };
        // oIndex1 leaves the first column out: with FELD_ID, NAME and ORT the loop then starts at
        // NAME.
        for (size_t i = oIndex1 ? 1 : 0; i < spalten->size(); ++i) {
            const SpaltenDef& d = (*spalten)[i];
            // Numbers and dates have no collation to change, and computed columns are left alone
            // as well.
            if (!IstZeichenSpalte(d) || IstBerechnet(d)) continue;
            vcl::ProcessMessages();
            // Read again for each column directly before its change. The list read earlier only
            // supplies the names and kinds, and the definition sent has to match what the server
            // holds now.
            const std::optional<QString> vorher = GespeicherteDefinition(t, d.name);
            bool ok = false;
            QString warum;
            if (!vorher) {
                warum = QStringLiteral("Definition nicht lesbar");
            } else {
                const QString erwartet = mitKollation(*vorher);
                // MODIFY replaces the whole definition; what the statement leaves out is lost.
                // Sending only type and collation for a column VARCHAR(40) NOT NULL with a comment
                // would drop both NOT NULL and the comment, so the full stored definition goes
                // along.
                ok = DB_TabelleFunktionen(3, t,
                                          "ALTER TABLE " + vcl::SqlIdent(t) + " MODIFY " + vcl::SqlIdent(d.name) +
                                              " " + erwartet,
                                          frm1_rtf3_Status);
                std::optional<QString> nachher;
                if (!ok) {
                    warum = ServerGrundDerAbfrage();
                } else if (!DefinitionWieErwartet(t, d.name, erwartet, &nachher, mitKollation)) {
                    // The server accepted the statement, but the column now differs in more than
                    // its collation. It is logged as NOT with both definitions; the change itself
                    // is not taken back.
                    ok = false;
                    warum = "Definition geändert: vorher " + *vorher + ", nachher " +
                            (nachher ? *nachher : QStringLiteral("(nicht lesbar)"));
                }
            }
            // Each converted or failed column gets its own line, and the loop goes on after a
            // failure. A table can therefore end up partly converted, and the red lines name the
            // columns to look at.
            LogZeile(frm1_rtf3_Status, 101, ok ? kGrau : kRot,
                     "\tConvert erfolgt: " + QString(ok ? "OK" : "NOT ") + " " + d.name +
                         (ok ? QString() : " (Tabelle " + t + ")") + (warum.isEmpty() ? QString() : " - " + warum));
        }
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btnKonvertClick", e);
    }
}

void TForm1::frm1_cb3_TabelleNameChange(QObject*) {
    const QString t = frm1_cb3_TabelleName->Text().trimmed();
    const bool vorhanden = !t.isEmpty() && TabelleInAuswahl(t);
    frm1_btn3_TabelleNeu->setEnabled(!t.isEmpty() && !vorhanden);
    // The icon stays enabled for a listed name too, where the button is off; a click then leads to
    // the message asking for another name.
    frm1_img3_NeuTabelle->setEnabled(!t.isEmpty());
    // With "kunden" in the list, typing "kunden" offers emptying and dropping, while "kunden2"
    // offers only creating. An empty box switches all of them off.
    frm1_btn3_TabelleLoe->setVisible(vorhanden);
    frm1_img3_SchereTabNeu->setVisible(vorhanden);
    frm1_btn3_TabelleLoe->setEnabled(vorhanden);
    frm1_btn3_TabelleLeer->setEnabled(vorhanden);
    // Whether renaming is possible depends on both names, so the other handler has to run again
    // when the old one changes.
    frm1_ed3_TabelleNameChange(frm1_ed3_TabelleName);
}

void TForm1::frm1_ed3_TabelleNameChange(QObject*) {
    const QString neu = frm1_ed3_TabelleName->text().trimmed();
    const QString t = frm1_cb3_TabelleName->Text();
    // The comparison with the old name respects case, unlike the check in the rename command:
    // "Kunden" for "kunden" enables the button, but the click is then refused.
    const bool an = !neu.isEmpty() && neu != QLatin1String("<neuer Name>") && neu != t && !t.isEmpty();
    frm1_btn3_TabelleName->setEnabled(an);
    frm1_img3_SchereTabAkt->setEnabled(an);
    frm1_img3_SchereTabAkt->setVisible(an);
}

}  // namespace pelsamo
