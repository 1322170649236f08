// Connection page commands: taking the access data over, connecting and
// disconnecting (which enables the pages and fills every table choice), the
// server's databases and the switch to another one, and opening a table.

#include "editor/app/hauptfenster.h"
#include "editor/app/forms.h"
#include "editor/data/db_dbank.h"

#include "common/db_connect.h"
#include "common/db_protokoll.h"
#include "platform/db.h"

#include <exception>

namespace pelsamo {

namespace {

// Takes over the access data, connects and disconnects, and passes the resulting tables on to the
// other pages. frm1_btn2_OKClick copies the fields into the members that a connect works with, so
// it has to run first when fields were changed. frm1_btn2_dbConnectClick empties the table
// choices, connects, unlocks or locks the pages and refills the choices from frm1_lb2_Tabellen. A
// double click on a database goes the same way through a reset; one on a table opens it on the
// records page. Error texts pass through Maskiert before they are shown.
void Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(common::db::Maskiert(QString::fromLocal8Bit(e.what())),
                QStringLiteral("TForm1::") + QLatin1String(handler) + "()");
}

// Returns the first matching line or -1: in "lager", "Archiv" the text "ARCHIV" gives 1.
int ZeileOhneFall(const QStringList& zeilen, const QString& text) {
    for (int i = 0; i < zeilen.size(); ++i)
        if (QString::compare(zeilen[i], text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

void TForm1::ConnectCommand() { frm1_btn2_dbConnectClick(frm1_btn2_dbConnect); }

void TForm1::frm1_btn2_OKClick(QObject*) {
    try {
        const QString p1 = frm1_ed2_Passwort1->Text().trimmed();
        const QString p2 = frm1_ed2_Passwort2->Text().trimmed();
        // Checked before any member is set, so refused input leaves the old access data complete.
        // "abc" twice is too short, "abcd" and "abce" differ, and surrounding spaces do not count.
        if (p1.size() < 4 || p2.size() < 4 || p1 != p2) {
            vcl::MsgBox("Ihre Angaben für das Passwort sind nicht korrekt.\r\rEs müssen mind.4 Zeichen sein.",
                        QString());
            return;
        }
        zDatenbank = frm1_cb2_Datenbank->Text();
        zDatabase = frm1_ed2_Hostname->Text().trimmed();
        zBankname = frm1_cb2_Database->Text().trimmed();
        oLoginManu = frm1_chk2_Login->Checked();
        oCompress = frm1_chk2_Compress->Checked();
        oStartProg = frm1_chk2_Start->Checked();
        oEncrypted = frm1_chk2_Encrypted->Checked();
        zBenutzer = frm1_ed2_Benutzer->Text().trimmed();
        zPasswort = p1;
        zHochkomma = kHochkomma;  // the quote choice offers nothing else
        // The enabled button doubles as the mark for changes not yet taken over; the connect
        // command asks about them as long as it is on.
        frm1_btn2_OK->setEnabled(false);
        // Comes last, when all members hold the new values.
        ZugangsdatenSchreiben();
    } catch (const std::exception& e) {
        Fehler("frm1_btn2_OKClick", e);
    }
}

void TForm1::frm1_btn2_dbConnectClick(QObject* Sender) {
    try {
        // After a No the connect still goes ahead, with the members as they were last taken over.
        if (frm1_btn2_OK->isEnabled() &&
            vcl::MsgBox("Sie haben Änderungen vorgenommen.\r\rWollen Sie diese erst übernehmen?", "Sicherheitsabfrage",
                        vcl::mbYesNo | vcl::mbIconQuestion) == vcl::idYes)
            frm1_btn2_OKClick(Sender);
        // The base of the symbol pair: 46 is shown without a connection, 46 + 1 = 47 with one.
        iSymbolConnect = 46;
        frm1_btn2_dbConnect->Tag = 0;
        TabellenwahlLeeren();
        ZugangsdatenAnzeigen();

        frm1_symDBConnect->setDown(true);
        // The pages are locked while the connection is being made, so no command can start on a
        // connection that is just changing.
        frm1_tabReiter->setEnabled(false);
        const bool verbunden = common::DB_Connect(1, 0, QString());
        frm1_tabReiter->setEnabled(true);
        frm1_symDBConnect->setDown(false);

        if (verbunden) {
            frm1_lbl2_Hinweis->setVisible(false);
            // Only a database that was really reached enters the list; a mistyped name does not.
            DatenbankMerken(zBankname);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{frm1_btn7_SortierenAZ, frm1_btn7_SortierenZA,
                                                          frm1_chk7_Sortiert})
            w->setEnabled(false);
        SeitenFreigeben(verbunden);
        frm1_symDBConnect->setGlyph(frm1_imgSymbole, iSymbolConnect + (verbunden ? 1 : 0));
        vcl::ProcessMessages();

        // after a disconnect the choices hold the tables of the database just left
        const QStringList tabellen = frm1_lb2_Tabellen->Items();
        TabellenwahlFuellen(tabellen);
        if (!tabellen.isEmpty()) {
            frm1_stbStatus->Repaint();
            // The databases are read only with an open connection and the option oDBLaden, and
            // only when the database has tables.
            if (verbunden && oDBLaden) {
                vcl::ProcessMessages();
                frm1_btn2_DBankClick(frm1_btn2_DBank);
            }
        }
    } catch (const std::exception& e) {
        Fehler("frm1_btn2_dbConnectClick", e);
    }
}

void TForm1::TabellenwahlLeeren() {
    frm1_cb3_TabelleName->Clear();
    // New table names are typed into this box, so its text is emptied along with its entries.
    frm1_cb3_TabelleName->setText(QString());
    for (vcl::TComboBox* box : {frm1_cb5_Tabelle, frm1_cb6_Tabelle, frm1_cb7_Tabelle}) box->Clear();
    if (Form7) Form7->TabellenUebernehmen({}, zBankname);
}

void TForm1::TabellenwahlFuellen(const QStringList& tabellen) {
    // All boxes are filled before the first change handler runs, so a handler that looks at
    // another page's choice finds the new tables there.
    for (vcl::TComboBox* box : {frm1_cb3_TabelleName, frm1_cb5_Tabelle, frm1_cb6_Tabelle, frm1_cb7_Tabelle})
        box->setItems(tabellen);
    if (Form7) Form7->TabellenUebernehmen(tabellen, zBankname);
    const bool da = !tabellen.isEmpty();
    frm1_btn5_Standard->setEnabled(da);
    frm1_btn6_Standard->setEnabled(da);
    if (!da) return;
    // the first table of each page, with the page's own change handler
    for (vcl::TComboBox* box : {frm1_cb3_TabelleName, frm1_cb5_Tabelle, frm1_cb6_Tabelle}) {
        box->setItemIndex(0);
        // An OnChange that was never set must not be called, hence the test.
        if (box->OnChange) box->OnChange(box);
    }
    frm1_cb7_Tabelle->setItemIndex(0);
}

void TForm1::SeitenFreigeben(bool verbunden) {
    // The connection and status pages are not in this list: without a connection the user must
    // still reach the access data and the log.
    for (vcl::TTabSheet* seite : {frm1_tabTabellen, frm1_tabFields, frm1_tabRecords, frm1_tabImport, frm1_tabExport}) {
        seite->setEnabled(verbunden);
        frm1_tabReiter->setTabEnabled(seite->PageIndex(), verbunden);
    }
    for (vcl::TMenuItem* m : {frm1_MenuDB_Tabellen, frm1_MenuDB_Fields, frm1_MenuDB_Records, frm1_MenuBearbeiten_SQLSuche})
        m->setEnabled(verbunden);
    for (vcl::TSpeedButton* b : {frm1_symTables, frm1_symFields, frm1_symRecords}) b->setEnabled(verbunden);
}

// The list of databases used before: a new one at the top, held at 25 lines.
void TForm1::DatenbankMerken(const QString& name) {
    // A known name keeps its place in the list, also when it is written in another case.
    if (ZeileOhneFall(frm1_cb2_Database->Items(), name) >= 0) return;
    // Changing the entries can disturb the text in the edit field, so it is kept here and put back
    // at the end.
    const QString text = frm1_cb2_Database->Text();
    frm1_cb2_Database->Insert(0, name);
    if (frm1_cb2_Database->ItemCount() > kDatenbankListe) frm1_cb2_Database->Delete(kDatenbankListe - 1);
    frm1_cb2_Database->setEditText(text);
}

void TForm1::frm1_btn2_DBankClick(QObject*) {
    try {
        // Count and list are reset first, so a failed read leaves an empty list with a 0 and not
        // the previous server's databases.
        frm1_lbl2_DBanken->setCaption("DBanken (0):");
        frm1_lb2_DBanken->Clear();
        DB_BenutzerFunktionen(3, QString(), "SHOW DATABASES", frm1_lb2_DBanken, frm1_rtf1_Status);
        frm1_lbl2_DBanken->setCaption("DBanken (" + QString::number(frm1_lb2_DBanken->Count()) + "):");
    } catch (const std::exception& e) {
        Fehler("frm1_btn2_DBankClick", e);
    }
}

void TForm1::frm1_img2_DBsLesenClick(QObject*) {
    try {
        vcl::MsgBox("Zur Information:\r\rFür die notwendige Angabe Database wird das Feld 'Database' im Reiter "
                    "'Benutzer' genommen.",
                    QString());
        frm1_btn2_DBankClick(frm1_btn2_DBank);
    } catch (const std::exception& e) {
        Fehler("frm1_img2_DBsLesenClick", e);
    }
}

void TForm1::frm1_lb2_DBankenDblClick(QObject*) {
    try {
        const int zeile = frm1_lb2_DBanken->ItemIndex();
        if (zeile < 0) {
            vcl::MsgBox("Markieren Sie erst einen gültigen Eintrag.", QString());
            return;
        }
        const QString neu = frm1_lb2_DBanken->Item(zeile);
        const QString alt = frm1_cb2_Database->Text();
        // Set before the question because frm1_btn2_OKClick takes the database name from this
        // field; a No puts the old name back.
        frm1_cb2_Database->setText(neu);
        // the order program reads the same setting at its next connect
        const QString frage = alt == neu ? "Wollen Sie die aktuelle Verbindung reseten?\r\rAktuelle DB: " + alt
                                         : "Wollen Sie die Datenbankanbindung wechseln?\r\rAktuelle DB\t: " + alt +
                                               "\rNeue DB\t\t: " + neu +
                                               "\r\rDie neue Datenbank gilt auch für das Auftragsprogramm "
                                               "Tavrin_Kortavel_4: es liest dieselbe Einstellung und verbindet sich "
                                               "beim nächsten Verbinden mit ihr.";
        if (vcl::MsgBox(frage, "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes) {
            frm1_cb2_Database->setText(alt);
            return;
        }
        // A double click on the database already in use changes no setting and only resets the
        // connection.
        if (alt != neu) {
            frm1_btn2_OKClick(frm1_btn2_OK);
            vcl::ProcessMessages();
        }
        VerbindungZuruecksetzen();
    } catch (const std::exception& e) {
        Fehler("frm1_lb2_DBankenDblClick", e);
    }
}

// Closes an open connection and opens it again with the members.
void TForm1::VerbindungZuruecksetzen() {
    // The menu command is preferred when it has a handler; otherwise the reset is called directly
    // with the connect button.
    if (frm1_MenuDB_DBReset->OnClick) {
        frm1_MenuDB_DBReset->OnClick(frm1_MenuDB_DBReset);
        return;
    }
    common::DB_ConnectReset(1, frm1_btn2_dbConnect);
}

void TForm1::frm1_lb2_TabellenDblClick(QObject*) {
    try {
        const int zeile = frm1_lb2_Tabellen->ItemIndex();
        if (zeile < 0) return;
        // Looked up by name, since the position in one list need not be the position in the other.
        // A table missing there ends the command without changing page.
        const int index = frm1_cb6_Tabelle->IndexOf(frm1_lb2_Tabellen->Item(zeile));
        if (index < 0) return;
        frm1_cb6_Tabelle->setItemIndex(index);
        // The records page has to know the new table before frm1_btn6_AktuellClick runs, or that
        // command would work with the previous choice.
        frm1_cb6_TabelleChange(frm1_cb6_Tabelle);
        vcl::ProcessMessages();
        frm1_tabReiter->setActivePageIndex(4);
        frm1_btn6_AktuellClick(frm1_btn6_Aktuell);
        vcl::ProcessMessages();
    } catch (const std::exception& e) {
        Fehler("frm1_lb2_TabellenDblClick", e);
    }
}

}  // namespace pelsamo
