// The query builder dialog against a test database: building from the
// controls, sending, the presets file, SQL command files and the operator list.

#include "editor/dialogs/abfragedialog.h"

#include "tests/common/db_fixture.h"
#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

using pelsamo::TForm7;
using tk::test::DbTest;

namespace {

// Puts the dialog over a small order table in the test database, with its files in a temporary
// folder. The tests work the controls or call their handlers, then read the statement from the
// memo, the rows from the grid and the boxes from the scripted services.
class AbfrageDialog : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure in the base class only returns from the base class's SetUp.
        // Without this check the lines below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS auftraege"));
        // Date and time are text columns, so ranges on them compare as text. That works because
        // the year comes first and all parts have fixed widths.
        ASSERT_TRUE(db->exec("CREATE TABLE auftraege (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, "
                             "`01_Auftragnummer` VARCHAR(20) NOT NULL, `02_Auftrag` TEXT NOT NULL, "
                             "`31_DateAenderung` TEXT NOT NULL, `32_TimeAenderung` TEXT NOT NULL) CHARACTER SET latin1"));
        // The rows are picked to separate the conditions: two hold "Drucker" but only one of these
        // lies in January, one holds a quote and one a percent sign.
        ASSERT_TRUE(db->exec("INSERT INTO auftraege VALUES "
                             "(1, 'A-1', 'Drucker defekt', '2011-01-10', '09:00:00'),"
                             "(2, 'A-2', 'Drucker tauschen', '2011-02-15', '17:30:00'),"
                             "(3, 'A-3', 'Netz bei O''Brien', '2011-01-20', '10:00:00'),"
                             "(4, 'A-4', 'Server 100% ausgelastet', '2011-01-25', '12:00:00')"));
        haupt->zKundePfad = temp.path();
        haupt->zKonfigPfad = temp.path() + "Konfiguration/";
        haupt->zIniDatei = temp.path() + "kunde_pelsamo.ini";
        form = std::make_unique<TForm7>();
    }
    void TearDown() override {
        // The dialog goes first, while the database and the main context it works with still
        // exist.
        form.reset();
        DbTest::TearDown();
    }

    // Shows the dialog on table auftraege and runs the deferred start.
    void oeffnen() {
        // The table can be picked by name only after the list is filled. Firing the timer by hand
        // runs the deferred start at once, so files the start should read have to be written
        // before this call.
        form->TabellenUebernehmen(haupt->bank.TableNames(), haupt->zBankname);
        form->frm7_cb1_Tabelle->setItemIndex(form->frm7_cb1_Tabelle->IndexOf("auftraege"));
        form->show();
        form->frm7_tmrStart->Fire();
    }
    static void waehlen(vcl::TComboBox* box, const QString& text) {
        box->setItemIndex(box->IndexOf(text));
        // IndexOf gives -1 for a missing text, which this catches. ASSERT ends only this helper,
        // not the test that called it, and needs a function returning void.
        ASSERT_GE(box->ItemIndex(), 0) << text.toStdString();
    }
    QString memo() const { return form->frm7_mem1_SQL->Text(); }
    // Row 0 holds the headings, and column 0 holds a whole record between bars. A result without
    // records still leaves one blank row, so "nothing found" reads as a list with one empty text.
    QStringList zeilen() const {
        QStringList z;
        for (int r = 1; r < form->frm7_grd2_Daten->RowCount(); ++r) z << form->frm7_grd2_Daten->Cells(0, r);
        return z;
    }
    // Replaces the built statement by a typed one and calls the handler of the send button
    // directly.
    void senden(const QString& sql) {
        form->frm7_mem1_SQL->setText(sql);
        form->frm7_btn1_SendenClick(nullptr);
    }

    std::unique_ptr<TForm7> form;
};

TEST_F(AbfrageDialog, TextAndDateRangeFindOrders) {
    oeffnen();
    EXPECT_EQ(memo(), "SELECT * FROM `auftraege`");
    // The list is sorted by name: FELD_ID comes first in the table but last here.
    EXPECT_EQ(form->frm7_cb1_Feld1->Items(),
              QStringList({"01_Auftragnummer", "02_Auftrag", "31_DateAenderung", "32_TimeAenderung", "FELD_ID"}));
    EXPECT_EQ(form->frm7_cb1_Operator1->Text(), "LIKE %...%");
    EXPECT_FALSE(form->frm7_ed1_Date1->isEnabled());

    waehlen(form->frm7_cb1_Feld1, "02_Auftrag");
    form->frm7_ed1_Suche1->setText("Drucker");
    waehlen(form->frm7_cb1_FeldDate, "31_DateAenderung");
    // The handler is called by hand after the choice; it is what unlocks the date boxes that were
    // still locked above.
    form->frm7_cb1_FeldDateChange(nullptr);
    EXPECT_TRUE(form->frm7_ed1_Date1->isEnabled());
    form->frm7_ed1_Date1->setText("2011-01-01");
    form->frm7_ed1_Date2->setText("2011-01-31");
    // No button was pressed up to here: the memo follows the controls as they change.
    EXPECT_EQ(memo(), "SELECT * FROM `auftraege` WHERE `02_Auftrag` LIKE '%Drucker%' AND `31_DateAenderung` "
                      "BETWEEN '2011-01-01' AND '2011-01-31'");

    // Kept to compare with afterwards, since the lines of a query belong on the dialog's own
    // status page.
    const QStringList logVorher = haupt->frm1_rtf1_Status->Lines();
    form->frm7_btn1_SendenClick(nullptr);
    // Order 2 also holds "Drucker" but dates from 15 February, and order 3 lies in January without
    // the word.
    EXPECT_EQ(zeilen(), QStringList({"|1|A-1|Drucker defekt|2011-01-10|09:00:00|"}));
    EXPECT_EQ(form->frm7_grd2_Daten->Cells(0, 0), "|FELD_ID|01_Auftragnummer|02_Auftrag|31_DateAenderung|32_TimeAenderung|");
    EXPECT_EQ(form->frm7_lbl2_Titel->Caption(), "Inhalt der Tabelle (1):");
    EXPECT_EQ(form->frm7_tabReiter->ActivePageIndex(), 1);
    // the query's lines are on the dialog's page; the main log is as it was
    EXPECT_TRUE(form->frm7_rtf3_Status->Text().contains("Record Anzahl: 1"));
    EXPECT_EQ(haupt->frm1_rtf1_Status->Lines(), logVorher);

    // values stay values: quotes, % as the offered placeholder, _ literal
    const std::vector<std::pair<QString, QStringList>> faelle = {
        {"O'Brien", {"|3|A-3|Netz bei O'Brien|2011-01-20|10:00:00|"}},
        {"x' OR '1'='1", {""}},
        {"100%aus", {"|4|A-4|Server 100% ausgelastet|2011-01-25|12:00:00|"}},
        {"Server_100", {""}},
    };
    // The range now covers the whole year and all four orders, so the search text alone decides.
    form->frm7_ed1_Date1->setText("2011-01-01");
    form->frm7_ed1_Date2->setText("2011-12-31");
    // "100%aus" finds "100% ausgelastet" because the percent sign also stands for the blank.
    // "Server_100" finds nothing, because the underscore does not.
    for (const auto& [wert, erwartet] : faelle) {
        form->frm7_ed1_Suche1->setText(wert);
        form->frm7_btn1_SendenClick(nullptr);
        EXPECT_EQ(zeilen(), erwartet) << wert.toStdString();
    }
    // The last case found nothing; the title counts records and not the blank row left in the
    // grid.
    EXPECT_EQ(form->frm7_lbl2_Titel->Caption(), "Inhalt der Tabelle (0):");
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

TEST_F(AbfrageDialog, OnlyOneReadStatementIsSent) {
    oeffnen();
    senden("select * from auftraege where FELD_ID < 3");
    EXPECT_EQ(zeilen().size(), 2);
    EXPECT_EQ(memo(), "select * from auftraege where FELD_ID < 3");  // the memo keeps what was typed

    const QString refusal = "Die SQL Anweisung darf nur ein SELECT-Befehl sein,\rz.B. SELECT * From `auftraege`";
    // Neither starting with SELECT nor containing one is enough: the second text starts with a
    // read and then drops the table, the third wraps a read in an insert.
    for (const QString& sql : {QString("update auftraege set `02_Auftrag` = 'x'"),
                               QString("select 1; drop table auftraege"),
                               QString("insert into auftraege (`01_Auftragnummer`) select 'B-1'")}) {
        svc.clear();
        senden(sql);
        EXPECT_EQ(svc.lastMessage(), refusal) << sql.toStdString();
    }
    // An update that got through would lower this count, the insert would raise it, and the drop
    // would leave no table to count in.
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `02_Auftrag` <> 'x'"), "4");
    EXPECT_EQ(zeilen().size(), 2);  // the last result stays

    svc.clear();
    // Blanks alone count as no statement and get a message of their own instead of the refusal
    // above.
    senden("   ");
    EXPECT_EQ(svc.lastMessage(), "Bitte geben Sie erst Suchangaben bzw. einen SQL Befehl an.");

    // a statement the server rejects keeps the previous result
    svc.clear();
    const QStringList logVorher = haupt->frm1_rtf1_Status->Lines();
    senden("SELECT nichtda FROM auftraege");
    // The two rows are still those of the first statement, so neither a refusal nor a server error
    // empties the grid.
    EXPECT_EQ(zeilen().size(), 2);
    EXPECT_TRUE(form->frm7_rtf3_Status->Text().contains("SQL Fehler"));
    // the box gives the server's reason in words, its own text behind
    EXPECT_TRUE(svc.lastMessage().startsWith("Form1 -> SQL Fehler!\r\rSQL: SELECT nichtda FROM auftraege\r\r"
                                             "Grund: Die Spalte 'nichtda' gibt es in der Tabelle nicht.\r(Fehler 1054: "))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(haupt->frm1_rtf1_Status->Lines(), logVorher);
}

// The status bar names the table the result comes from, whichever table the builder has chosen.
TEST_F(AbfrageDialog, StatusBarNamesTheTableOfTheResult) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS ws"));
    ASSERT_TRUE(db->exec("CREATE TABLE ws (id INT PRIMARY KEY, v VARCHAR(10))"));
    ASSERT_TRUE(db->exec("INSERT INTO ws VALUES (1, 'a')"));
    oeffnen();
    // Cuts the name out between the label, nine characters long, and the run of five blanks that
    // follows. If the label is missing, the whole text comes back, so the failed comparison shows
    // what the bar really said.
    const auto tabelle = [this] {
        const QString s = form->frm7_stbStatus->Panels(0).Text();
        const qsizetype a = s.indexOf("Tabelle: ");
        return a < 0 ? s : s.mid(a + 9).section("     ", 0, 0);
    };
    // An alias is traced back to its table, a join names both tables in the order of the
    // statement, and a result without a table says "keine". The builder stays on auftraege all the
    // while.
    const std::pair<QString, QString> faelle[] = {
        {"SELECT * FROM ws", "ws"},
        {"SELECT w.v FROM ws AS w", "ws"},
        {"SELECT ws.v, a.`02_Auftrag` FROM ws JOIN auftraege a ON a.FELD_ID = ws.id", "ws, auftraege"},
        {"SELECT 1 + 1", "keine"},
        {"SELECT * FROM auftraege", "auftraege"},
    };
    for (const auto& [sql, name] : faelle) {
        senden(sql);
        EXPECT_EQ(tabelle(), name) << sql.toStdString();
    }
    // The fixture recreates only auftraege, so this table has to be removed here.
    ASSERT_TRUE(db->exec("DROP TABLE ws"));
}

TEST_F(AbfrageDialog, PresetsFileAndOperatorList) {
    temp.write("Konfiguration/Operatoren_DB.txt", "LIKE %...%\r\n=\r\nLIKE\r\n");
    // "Uhr bis" appears twice and the later line wins, so the statement ends at 16:00:00. The hour
    // in 8:00:00 is padded, as the column is compared as text.
    temp.write("Konfiguration/Pelsamo_SQL_Suchvorgaben.txt",
               "Tavrin Kortavel 4\r\n"
               "Tabelle|auftraege|\r\n"
               "Feld1|Drucker|02_Auftrag||LIKE %...%|\r\n"
               "Datum von|01.01.2011|31_DateAenderung|\r\n"
               "Datum bis|31.01.2011|\r\n"
               "Uhr von|8:00:00|32_TimeAenderung|\r\n"
               "Uhr bis|16:10:00|\r\n"
               "Uhr bis|16:00:00|\r\n");
    // Set before the start fires, because the start is what reads the presets and fills the
    // controls.
    form->frm7_btn1_SuchFile->Tag = 1;
    oeffnen();
    EXPECT_EQ(form->frm7_cb1_Operator2->Items(), QStringList({"LIKE %...%", "=", "LIKE"}));
    EXPECT_TRUE(form->frm7_btn1_SuchFile->Visible());
    EXPECT_EQ(form->frm7_lbl1_SuchProg->Caption(), "Programm: Tavrin Kortavel 4");
    EXPECT_EQ(memo(), "SELECT * FROM `auftraege` WHERE `02_Auftrag` LIKE '%Drucker%' AND `31_DateAenderung` BETWEEN "
                      "'2011-01-01' AND '2011-01-31' AND `32_TimeAenderung` BETWEEN '08:00:00' AND '16:00:00'");
    form->frm7_btn1_SendenClick(nullptr);
    // The word leaves orders 1 and 2, and order 2 fails on both its date and its time of 17:30.
    EXPECT_EQ(zeilen(), QStringList({"|1|A-1|Drucker defekt|2011-01-10|09:00:00|"}));

    // a foreign presets file and a bad operator list are said, the dialog keeps its state
    temp.write("Konfiguration/Pelsamo_SQL_Suchvorgaben.txt", "nur eine Zeile\r\n");
    temp.write("Konfiguration/Operatoren_DB.txt", "=\r\nOR 1=1 --\r\n");
    svc.clear();
    // Firing the start again reads both files anew, this time with bad content.
    form->frm7_tmrStart->Fire();
    // The operator list is checked before the presets, so its box comes first and the one for the
    // presets last.
    ASSERT_EQ(svc.count("MessageBox"), 2);
    EXPECT_TRUE(svc.messages()[0].contains("unbekannte Operatoren"));
    EXPECT_EQ(svc.last("MessageBox")->caption, "Suchvorgaben");
    EXPECT_EQ(form->frm7_lbl1_SuchProg->Caption(), "Programm: ?");
    // A refused list leaves the operators of the good one in place, while the conditions set by
    // the earlier presets are gone from the memo.
    EXPECT_EQ(form->frm7_cb1_Operator1->Items(), QStringList({"LIKE %...%", "=", "LIKE"}));
    EXPECT_EQ(memo(), "SELECT * FROM `auftraege`");
}

TEST_F(AbfrageDialog, PresetTimesOffTheQuarterHoursAreKeptExactly) {
    // 7:07 lacks its seconds and is passed over; the next line with the same key supplies the
    // upper bound. 09:50 and 17:07 are not among the quarter hours the boxes offer.
    temp.write("Konfiguration/Pelsamo_SQL_Suchvorgaben.txt",
               "Tavrin Kortavel 4\r\n"
               "Tabelle|auftraege|\r\n"
               "Uhr von|09:50:00|32_TimeAenderung|\r\n"
               "Uhr bis|7:07|\r\n"
               "Uhr bis|17:07:00|\r\n");
    form->frm7_btn1_SuchFile->Tag = 1;
    oeffnen();
    EXPECT_EQ(form->frm7_cb1_Time1->Text(), "09:50:00");
    EXPECT_EQ(form->frm7_cb1_Time2->Text(), "17:07:00");
    // put in order between the quarter hours around it
    const int i = form->frm7_cb1_Time2->ItemIndex();
    // The added time sits at its place in the order rather than at the end of the list.
    EXPECT_EQ(form->frm7_cb1_Time2->Item(i - 1), "17:00:00");
    EXPECT_EQ(form->frm7_cb1_Time2->Item(i + 1), "17:15:00");
    EXPECT_EQ(memo(), "SELECT * FROM `auftraege` WHERE `32_TimeAenderung` BETWEEN '09:50:00' AND '17:07:00'");
    form->frm7_btn1_SendenClick(nullptr);
    // Order 1 at 09:00 lies before the range and order 2 at 17:30 after it.
    EXPECT_EQ(zeilen(), QStringList({"|3|A-3|Netz bei O'Brien|2011-01-20|10:00:00|",
                                     "|4|A-4|Server 100% ausgelastet|2011-01-25|12:00:00|"}));
    // the line that is no time is named, not read as midnight
    ASSERT_EQ(svc.count("MessageBox"), 1);
    // One box tells of the skipped line and quotes it, so the user can find it in the file.
    EXPECT_TRUE(svc.lastMessage().startsWith("Ungültige Uhrzeitangaben der Vorgabedatei wurden übergangen"));
    EXPECT_TRUE(svc.lastMessage().contains("Uhr bis|7:07|"));

    // applied a second time, the list holds each time once
    svc.clear();
    // The second run has to find 17:07:00 already in the list; adding it again would raise this
    // count.
    const int anzahl = form->frm7_cb1_Time2->ItemCount();
    form->frm7_btn1_SuchFileClick(nullptr);
    EXPECT_EQ(form->frm7_cb1_Time2->ItemCount(), anzahl);
    EXPECT_EQ(form->frm7_cb1_Time2->Text(), "17:07:00");
}

// The presets file's picture opens the file with the desktop's program; a missing
// file, or one nothing here opens, is told in a box naming it.
TEST_F(AbfrageDialog, PresetsFileOpenedOrToldWhyNot) {
    oeffnen();
    const QString datei = temp.path() + "Konfiguration/Pelsamo_SQL_Suchvorgaben.txt";
    // The missing file has to come first, because the second pass writes it.
    for (const bool vorhanden : {false, true}) {
        SCOPED_TRACE(vorhanden ? "present, nothing opens it" : "missing");
        if (vorhanden) temp.write("Konfiguration/Pelsamo_SQL_Suchvorgaben.txt", "Tavrin Kortavel 4\r\n");
        svc.clear();
        // Makes the desktop refuse to open anything. For the missing file the desktop is not even
        // asked, as the count at the end of the loop shows.
        svc.startAnswer = false;
        form->frm7_img1_SuchEdit->OnClick(form->frm7_img1_SuchEdit);
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_TRUE(svc.lastMessage().startsWith(vorhanden ? "Der Ordner bzw. die Datei kann nicht geöffnet werden:"
                                                          : "Der Ordner bzw. die Datei ist nicht vorhanden:"))
            << svc.lastMessage().toStdString();
        EXPECT_TRUE(svc.lastMessage().contains(datei)) << svc.lastMessage().toStdString();
        EXPECT_EQ(svc.count("OpenDocument"), vorhanden ? 1 : 0);
    }
    svc.clear();
    svc.startAnswer = true;
    form->frm7_img1_SuchEdit->OnClick(form->frm7_img1_SuchEdit);
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_EQ(svc.count("OpenDocument"), 1);
}

// A saved statement loads back as it was typed, also with characters Windows-1252 lacks.
TEST_F(AbfrageDialog, CommandFileRoundTrip) {
    svc.setNow(QDateTime(QDate(2011, 1, 31), QTime(10, 20, 30)));
    oeffnen();
    const QString datei = temp.path() + "Profile/meine.dat";
    const QString befehl = QString::fromUtf8("SELECT id, v FROM ws WHERE v <> 'ä€😀' OR w LIKE '%|%'\nORDER BY id");
    form->frm7_mem1_SQL->setText(befehl);
    // The answer is queued before the click, since the handler asks for the file name while it
    // runs.
    svc.fileAnswers.push_back(datei);
    form->frm7_img1_SQL_Sichern->OnClick(form->frm7_img1_SQL_Sichern);
    // The suggested name is built from the fixed clock and the chosen table, although the
    // statement in the memo reads from ws.
    EXPECT_EQ(svc.last("SaveFileName")->text,
              temp.path() + "Profile/2011-01-31 10-20-30   SQL-Befehl auftraege.dat");

    // The scissors ask before they clear the statement, and this answers yes. With the memo
    // changed, the load below really has to bring the text back.
    svc.messageAnswers.push_back(vcl::idYes);
    form->frm7_img1_Schere->OnClick(form->frm7_img1_Schere);
    EXPECT_NE(memo(), befehl);
    svc.fileAnswers.push_back(datei);
    form->frm7_img1_SQL_Laden->OnClick(form->frm7_img1_SQL_Laden);
    EXPECT_EQ(memo(), befehl);

    // A file that is not there is named in the box, and the statement in the memo stays.
    svc.fileAnswers.push_back(temp.path() + "Profile/fehlt.dat");
    form->frm7_img1_SQL_LadenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Kann ausgewählte Datei nicht laden!?\r\r=> " + temp.path() + "Profile/fehlt.dat");
    EXPECT_EQ(memo(), befehl);
}

// "SQL Befehl sichern" writes a statement Windows-1252 holds as older versions did (no mark,
// Windows-1252, byte for byte); one holding a character the code page lacks in UTF-8 after a
// mark. A file marked as UTF-8 holding bytes that are none is named and loads nothing.
TEST_F(AbfrageDialog, CommandFilesAsOlderVersionsWroteThemAndDamagedOnesNamed) {
    oeffnen();
    const QString datei = temp.path() + "Profile/befehl.dat";
    const struct {
        QString befehl;
        QByteArray bytes;
    } faelle[] = {
        {QString::fromUtf8("SELECT * FROM ws WHERE v LIKE '%Störung €%'\nORDER BY id"),
         "SELECT * FROM ws WHERE v LIKE '%St\xF6rung \x80%'\r\nORDER BY id\r\n"},
        {QString::fromUtf8("SELECT * FROM ws WHERE v = 'Łódź 😀'"),
         "\xEF\xBB\xBF" + QString::fromUtf8("SELECT * FROM ws WHERE v = 'Łódź 😀'\r\n").toUtf8()},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.befehl.toStdString());
        form->frm7_mem1_SQL->setText(fall.befehl);
        svc.fileAnswers.push_back(datei);
        form->frm7_img1_SQL_Sichern->OnClick(form->frm7_img1_SQL_Sichern);
        // Compared byte for byte: the line feed of the memo becomes CR LF, and one more line end
        // follows the last line.
        EXPECT_EQ(temp.read("Profile/befehl.dat"), fall.bytes);
        // Overwritten between saving and loading, or a load that does nothing would pass
        // unnoticed.
        form->frm7_mem1_SQL->setText("SELECT 1");
        svc.fileAnswers.push_back(datei);
        form->frm7_img1_SQL_Laden->OnClick(form->frm7_img1_SQL_Laden);
        EXPECT_EQ(memo(), fall.befehl);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();

    // a mark, then Windows-1252 bytes (a text editor's damage): named, the statement shown stays
    const QString kaputt = temp.write("Profile/kaputt.dat", "\xEF\xBB\xBFSELECT * FROM ws\r\nWHERE v = 'K\xF6ln'\r\n");
    form->frm7_mem1_SQL->setText("SELECT 1");
    svc.fileAnswers.push_back(kaputt);
    form->frm7_img1_SQL_Laden->OnClick(form->frm7_img1_SQL_Laden);
    EXPECT_EQ(memo(), "SELECT 1");
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "SQL-Befehl nicht geladen");
    EXPECT_TRUE(svc.lastMessage().contains(kaputt)) << svc.lastMessage().toStdString();
    // The position can be counted: 3 bytes of mark, 16 of the first line, 2 of its end and 12 up
    // to the K make 33, so F6 is byte 34 of the file and character 13 of its line.
    EXPECT_TRUE(svc.lastMessage().contains("Zeile 2, Zeichen 13 (Byte 34 der Datei): F6"))
        << svc.lastMessage().toStdString();
}

// The dialog beside the editor's main window, whose export it uses.
class AbfrageMitHauptfenster : public tk::test::EditorFixture {
protected:
    // One database serves all tests of this class and is removed after the last, so a test must
    // clear or recreate the tables it relies on.
    static void SetUpTestSuite() { db = new tk::test::TestDatabase("abfrage_export"); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        db->exec("CREATE TABLE IF NOT EXISTS teile (FELD_ID INT AUTO_INCREMENT UNIQUE, name VARCHAR(20))");
        // The table outlives a test along with the database, so rows left by an earlier one are
        // removed first.
        db->exec("DELETE FROM teile");
        db->exec("INSERT INTO teile (name) VALUES ('Pumpe'), ('Motor; 2 kW')");
        auto& f = starten();
        // With the timer off, the main window connects only through the click below, after the
        // access data are set.
        f.frm1_tmrConnect->setEnabled(false);
        f.zDatabase = db->hostName();
        f.zBankname = db->name();
        f.zBenutzer = db->user();
        f.zPasswort = db->password();
        f.zBenutzerAktuell = "|Admin|x|1" + QString(70, u'0') + "|";
        f.oDBLaden = false;
        f.ZugangsdatenAnzeigen();
        f.frm1_btn2_dbConnectClick(nullptr);
        // The dialog takes its tables from this connection, so there is no point in going on
        // without it.
        ASSERT_TRUE(f.lzBank->Connected());
        dialog = std::make_unique<TForm7>();
        dialog->TabellenUebernehmen(f.lzBank->TableNames(), f.zBankname);
        dialog->frm7_cb1_Tabelle->setItemIndex(dialog->frm7_cb1_Tabelle->IndexOf("teile"));
        dialog->show();
        dialog->frm7_tmrStart->Fire();
        // Drops what connecting and starting reported, so the tests count only their own messages.
        svc.clear();
    }
    void TearDown() override {
        // The dialog uses the main window's connection and export, so it is released first.
        dialog.reset();
        EditorFixture::TearDown();
    }
    static inline tk::test::TestDatabase* db = nullptr;
    std::unique_ptr<TForm7> dialog;
};

TEST_F(AbfrageMitHauptfenster, ExportWritesTheResultRowsAndSaysWhere) {
    form->iExportID = 59;
    form->zExportPrg.clear();
    dialog->frm7_mem1_SQL->setText("SELECT * FROM `teile` ORDER BY FELD_ID");
    dialog->frm7_btn1_SendenClick(nullptr);
    // One row of headings and two records.
    ASSERT_EQ(dialog->frm7_grd2_Daten->RowCount(), 3);

    const QString datei = form->zTempPfad + "Export.txt";
    dialog->frm7_menuExport->Click();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the name holding a semicolon is quoted; without the quotes it would split into two
    // fields.
    EXPECT_EQ(f.readAll(), "FELD_ID;name\r\n1;Pumpe\r\n2;\"Motor; 2 kW\"\r\n");
    EXPECT_EQ(svc.last("OpenDocument")->text, datei);
    EXPECT_EQ(dialog->frm7_stbStatus->Panels(0).Text(), "Exportiert => " + datei);
}

// A condition on a latin1 column with a value Windows-1252 lacks: no row of the column can
// hold it, so LIKE and = find none and NOT LIKE finds every row with a value, where the server
// refused the mix of character sets; a value the column holds is searched as before.
TEST_F(AbfrageMitHauptfenster, AValueTheColumnCannotHoldFindsNoRowInsteadOfAnError) {
    db->exec("DROP TABLE IF EXISTS orte1252");
    db->exec("CREATE TABLE orte1252 (nr INT PRIMARY KEY, ort VARCHAR(20) NULL) CHARACTER SET latin1");
    // The rows "a -> b" and "?" are what a lossy conversion could make of the arrow and the
    // foreign character, so a search that converts the value would wrongly find them.
    db->exec("INSERT INTO orte1252 VALUES (1, 'Köln'), (2, 'a -> b'), (3, NULL), (4, '?')");
    dialog->TabellenUebernehmen(form->lzBank->TableNames(), form->zBankname);
    dialog->frm7_cb1_Tabelle->setItemIndex(dialog->frm7_cb1_Tabelle->IndexOf("orte1252"));
    // The handler brings in the fields of the new table, so the field boxes can be set only after
    // it.
    dialog->frm7_cb1_TabelleChange(nullptr);
    dialog->frm7_cb1_Feld1->setItemIndex(dialog->frm7_cb1_Feld1->IndexOf("ort"));
    // Sorting by nr fixes the order of the rows for the comparison below.
    dialog->frm7_cb1_FeldSort->setItemIndex(dialog->frm7_cb1_FeldSort->IndexOf("nr"));
    const struct {
        const char* op;
        QString wert;
        QStringList zeilen;
    } faelle[] = {
        {"LIKE %...%", QStringLiteral("→ 中"), {""}},
        {"=", QStringLiteral("→ 中"), {""}},
        {"NOT LIKE", QStringLiteral("→ 中"), {"|1|Köln|", "|2|a -> b|", "|4|?|"}},
        {"LIKE %...%", QStringLiteral("ö"), {"|1|Köln|"}},
        {"=", QStringLiteral("Köln"), {"|1|Köln|"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.op) + " " + fall.wert.toStdString());
        dialog->frm7_cb1_Operator1->setItemIndex(dialog->frm7_cb1_Operator1->IndexOf(fall.op));
        dialog->frm7_ed1_Suche1->setText(fall.wert);
        // Rebuilds the statement from the controls; the memo must then show the value unchanged,
        // with no character replaced.
        dialog->frm7_btn1_AktuellClick(nullptr);
        EXPECT_TRUE(dialog->frm7_mem1_SQL->Text().contains(fall.wert)) << dialog->frm7_mem1_SQL->Text().toStdString();
        svc.clear();
        dialog->frm7_btn1_SendenClick(nullptr);
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
        QStringList zeilen;
        for (int r = 1; r < dialog->frm7_grd2_Daten->RowCount(); ++r) zeilen << dialog->frm7_grd2_Daten->Cells(0, r);
        EXPECT_EQ(zeilen, fall.zeilen) << dialog->frm7_mem1_SQL->Text().toStdString();
    }
}

// The choice of the target opens with the keyboard in it, and gives it back to the rows.
TEST_F(AbfrageMitHauptfenster, CopyAndMoveOfferTheTablesAsTheyAreNow) {
    // Created after the dialog took over its tables, so finding it in the choice shows that the
    // list is read anew.
    db->exec("CREATE TABLE IF NOT EXISTS teile_archiv (FELD_ID INT AUTO_INCREMENT UNIQUE, name VARCHAR(20))");
    dialog->frm7_mem1_SQL->setText("SELECT * FROM `teile`");
    dialog->frm7_btn1_SendenClick(nullptr);
    dialog->activateWindow();
    // Qt reports a focus widget only for an active window, so the checks of the focus have to wait
    // for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    for (vcl::TMenuItem* befehl : {dialog->frm7_menuDatenKopieren, dialog->frm7_menuDatenVerschieben}) {
        SCOPED_TRACE(befehl->objectName().toStdString());
        // Puts the focus on the rows, the place it must return to when the choice is given up.
        dialog->frm7_grd2_Daten->setFocus();
        befehl->Click();
        ASSERT_TRUE(dialog->frm7_pan2_Auswahl->Visible());
        EXPECT_EQ(QApplication::focusWidget(), dialog->frm7_cb2_Tabelle);
        EXPECT_GE(dialog->frm7_cb2_Tabelle->IndexOf("teile_archiv"), 0) << dialog->frm7_cb2_Tabelle->Items().join(",").toStdString();
        // the hint under the choice is read whole
        auto* hinweis = dialog->frm7_pan2_Auswahl->findChild<QLabel*>("frm7_lbl2_Hinweis");
        ASSERT_TRUE(hinweis);
        // The text wraps, so its needed height depends on its width; a smaller label would cut off
        // the last line.
        EXPECT_GE(hinweis->height(), hinweis->heightForWidth(hinweis->width()));
        EXPECT_TRUE(dialog->frm7_pan2_Auswahl->contentsRect().contains(hinweis->geometry()));
        // Esc gives up the choice, not the dialog with its rows
        QTest::keyClick(dialog->frm7_cb2_Tabelle, Qt::Key_Escape);
        // Esc would normally close a dialog, so the panel has to take the key for itself.
        EXPECT_FALSE(dialog->frm7_pan2_Auswahl->Visible());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog->frm7_grd2_Daten);
    }
}

// NULL is told apart from the empty text and from the text "(NULL)" in the results
// (grey italics) and in every file of the results: CSV and TAB write NULL as an
// empty field and the empty text as "", the HTML page and the RTF companion of the
// text files NULL as "(NULL)" in grey italics; the page has the result's columns,
// none more.
TEST_F(AbfrageMitHauptfenster, NullIsToldApartInTheResultsAndTheirFiles) {
    db->exec("DROP TABLE IF EXISTS nullen");
    db->exec("CREATE TABLE nullen (nr INT PRIMARY KEY, a VARCHAR(10) NULL, b VARCHAR(10) NULL)");
    // Both columns get a NULL and an empty text, and one holds the letters "(NULL)" as real text,
    // the value most easily mistaken for a NULL.
    db->exec("INSERT INTO nullen VALUES (1, NULL, ''), (2, '(NULL)', 'x'), (3, '', NULL)");
    form->zExportPrg.clear();
    dialog->frm7_mem1_SQL->setText("SELECT * FROM `nullen` ORDER BY nr");
    dialog->frm7_btn1_SendenClick(nullptr);
    vcl::TStringGrid* g = dialog->frm7_grd2_Daten;
    ASSERT_EQ(g->RowCount(), 4);
    // Takes away the current cell, so that its highlight does not change the colours of the
    // drawing being checked.
    g->setCurrentIndex(QModelIndex());
    tk::test::nullApartGezeichnet(g, 2, 1, 2);

    // A missing file comes back as a marker text, which keeps it apart from a file that is there
    // but empty.
    const auto lesen = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    };
    const QString txt = form->zTempPfad + "Export.txt";
    // Only real NULLs stand in a group with italics and colour 1; the same letters typed as text
    // stand bare, and an empty text leaves nothing between the bars.
    const QByteArray rtfZeilen = "|nr|a|b|\\par\r\n|1|{\\i\\cf1 (NULL)}||\\par\r\n|2|(NULL)|x|\\par\r\n|3||{\\i\\cf1 (NULL)}|";
    for (vcl::TMenuItem* menu : {dialog->frm7_menuSichernCSV, dialog->frm7_menuSichernTAB}) {
        // Removed before each export, so the CSV file's companion cannot pass for the one of the
        // TAB file.
        QFile::remove(form->zTempPfad + "Export.rtf");
        menu->Click();
        const QByteArray rtf = lesen(form->zTempPfad + "Export.rtf");
        EXPECT_TRUE(rtf.contains(rtfZeilen)) << rtf.toStdString();
        // Colour 1 is the first entry of this table, the grey used for NULL in the rows.
        EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red128\\green128\\blue128;}")) << rtf.toStdString();
    }
    dialog->frm7_menuSichernCSV->Click();
    // Both exports write to the same Export.txt, so it is read right after the click. In row 1
    // nothing stands for the NULL and a pair of quotes for the empty text; row 3 has them the
    // other way round.
    EXPECT_EQ(lesen(txt), "nr;a;b\r\n1;;\"\"\r\n2;(NULL);x\r\n3;\"\";\r\n");
    dialog->frm7_menuSichernTAB->Click();
    EXPECT_EQ(lesen(txt), "nr\ta\tb\r\n1\t\t\"\"\r\n2\t(NULL)\tx\r\n3\t\"\"\t\r\n");

    dialog->frm7_img2_HTML->OnClick(dialog->frm7_img2_HTML);
    const QByteArray seite = lesen(form->zTempPfad + "Export.html");
    // The row is matched up to its closing tag, so an extra column would break the comparison.
    EXPECT_TRUE(seite.contains("<tr class=\"kopf\"><th>nr</th><th>a</th><th>b</th></tr>")) << seite.toStdString();
    // An empty text gets a fixed blank in its cell, while a NULL is marked by both the class and
    // the italics.
    EXPECT_TRUE(seite.contains("<tr><td>1</td><td class=\"null\"><i>(NULL)</i></td><td>&#160;</td></tr>"))
        << seite.toStdString();
    // The typed "(NULL)" carries neither class nor italics, which is all that sets it apart from a
    // real one.
    EXPECT_TRUE(seite.contains("<tr><td>2</td><td>(NULL)</td><td>x</td></tr>")) << seite.toStdString();
    EXPECT_TRUE(seite.contains("<tr><td>3</td><td>&#160;</td><td class=\"null\"><i>(NULL)</i></td></tr>"))
        << seite.toStdString();
}

}  // namespace
