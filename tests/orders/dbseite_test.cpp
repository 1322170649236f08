// The connect command and the database panel: settings read afresh from the
// editor's settings file, the connection state in panel 5, the editor started
// once after a failed connect, and the panel's own commands.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/codierer.h"
#include "common/db_connect.h"
#include "orders/app/hauptfenster.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::TestDatabase;

// Encodes a plain password the way the settings file stores it, with the password offset. The
// result is Latin-1 bytes rather than a QString, so it can be joined directly to the byte text of
// a written file.
QByteArray Verschluesselt(const QString& klar) {
    return common::Codierer(common::kVerschluesseln, common::kOffsetPasswort, klar).toLatin1();
}

class DbSeiteTest : public ServicesFixture {
protected:
    // Stands in for the program folder. GoogleTest builds a new fixture object for each test, so
    // settings written by one test are not found by the next.
    TempFolder programm{true};
};

TEST_F(DbSeiteTest, SettingsDefaultsAndCaseInsensitiveFile) {
    TForm1 form;
    form.OrdnerAbleiten(programm.path());
    // The test has written no settings file yet, so the values expected below are the built-in
    // defaults.
    form.VerbindungLesen();
    EXPECT_EQ(form.zDatenbank, "MySQL");
    EXPECT_EQ(form.zDatabase, "localhost");
    EXPECT_EQ(form.zBankname, "tavrin_kortavel_4");
    EXPECT_EQ(form.zBenutzer, "Kunde");
    EXPECT_EQ(form.zPasswort, "7777");
    EXPECT_EQ(form.zHochkomma, "");
    EXPECT_EQ(form.zImportTrenn, "|");
    EXPECT_TRUE(form.oCatchError);
    EXPECT_FALSE(form.oCompress || form.oLoginManu || form.oEncrypted);
    EXPECT_EQ(form.zSonderAscii, QStringLiteral(" äöüÜÖÄ*~+'#;.:?ß!§$%&/()`´°^<>|"));

    // the editor's spelling of the name may differ; the fallback password is its setting
    programm.write("Kunde/Kunde_Pelsamo.INI",
                   "[Datenbank]\r\nBankname=auftraege\r\nCompress=-1\r\nCatchError=0\r\nStandardPasswort=" +
                       Verschluesselt("Zweit") + "\r\n[SQL]\r\nSQLBefehle=|SELECT|\r\n");
    // The same form reads again, so values from the first read must give way. -1 counts as true
    // and 0 as false. The file has no Passwort entry, so StandardPasswort is decoded and replaces
    // the default.
    form.VerbindungLesen();
    EXPECT_EQ(form.zBankname, "auftraege");
    EXPECT_TRUE(form.oCompress);
    EXPECT_FALSE(form.oCatchError);
    EXPECT_EQ(form.zPasswort, "Zweit");
    EXPECT_EQ(form.zSQLBefehle, "|SELECT|");
}

TEST_F(DbSeiteTest, PanelExpandsCollapsesAndSavesItsLog) {
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    vcl::TPanel* panel = form.frm1_panDBank;
    // The collapsed height is the starting point for the toggles below; if it were wrong, the
    // later steps would prove nothing.
    ASSERT_EQ(panel->height(), 27);

    form.frm1_imgDBEinblendenClick(nullptr);
    EXPECT_EQ(panel->Color(), vcl::RGB(166, 202, 240));
    // The expanded height follows the window: a client area 600 high would give a panel of 550.
    EXPECT_EQ(panel->height(), form.ClientArea()->height() - 50);
    EXPECT_TRUE(form.frm1_rtf1_Status->Visible());
    EXPECT_TRUE(form.frm1_lb2_Tabellen->Visible());

    form.frm1_imgDBEinblendenClick(nullptr);
    EXPECT_EQ(panel->Color(), vcl::clBtnFace);  // the window's colour, not the connection state
    EXPECT_EQ(panel->height(), 27);
    EXPECT_EQ(panel->width(), 400);
    EXPECT_FALSE(form.frm1_rtf1_Status->Visible());

    form.frm1_imgDB_OptionenClick(nullptr);
    EXPECT_TRUE(form.frm1_chkDB_Opts->Visible());
    form.frm1_imgDB_OptionenClick(nullptr);
    EXPECT_FALSE(form.frm1_chkDB_Opts->Visible());

    // Puts a line into the log first, so that the check for an empty log at the end can fail if
    // clearing does nothing.
    form.frm1_rtf1_Status->AppendParagraph("Zeile");
    QDir().mkpath(form.zTempPfad);
    form.frm1_imgDBSichernClick(nullptr);
    // The wildcard leaves the start of the file name open; only the fixed ending and the count of
    // one file are checked.
    const QStringList dateien = QDir(form.zTempPfad).entryList({"* Datenbank Statusmeldungen.rtf"}, QDir::Files);
    EXPECT_EQ(dateien.size(), 1);
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    // What gets opened after saving is the folder, not the saved file.
    EXPECT_EQ(svc.last("OpenDocument")->text, form.zTempPfad);

    form.frm1_imgDBLoeschClick(nullptr);
    EXPECT_TRUE(form.frm1_rtf1_Status->Lines().isEmpty());
    form.hide();
}

// Against the test server, as a user of its own with a real password.
class DbSeiteServerTest : public DbSeiteTest {
protected:
    // Runs once for the whole suite, so the tests share one database and one account. If the
    // server is not ready it stops early and leaves db set but not ready, which SetUp and the
    // teardown both have to allow for.
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("dbseite"));
        if (!db->ready()) return;
        // The process id keeps test programs running at the same time from dropping each other's
        // account: process 4321 uses tk_dbseite_4321.
        benutzer = QStringLiteral("tk_dbseite_%1").arg(QCoreApplication::applicationPid());
        for (const char* host : {"localhost", "%"}) {
            // MySQL treats the same user name at two hosts as two accounts, so both the local one
            // and the one for any host are created with the same password.
            const QString konto = QStringLiteral("'%1'@'%2'").arg(benutzer, QString::fromLatin1(host));
            // An account left by an interrupted run with the same process id would make CREATE
            // USER fail.
            db->exec("DROP USER IF EXISTS " + konto);
            db->exec("CREATE USER " + konto + " IDENTIFIED BY '" + kPasswort + "'");
            db->exec("GRANT ALL ON `" + db->name() + "`.* TO " + konto);
        }
    }
    static void TearDownTestSuite() {
        if (db && db->ready())
            for (const char* host : {"localhost", "%"})
                db->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(benutzer, QString::fromLatin1(host)));
        // Deleted only after the accounts are dropped, because the DROP statements go through this
        // object.
        delete db;
        db = nullptr;
    }

    void SetUp() override {
        DbSeiteTest::SetUp();
        TK_REQUIRE_TEST_DB(db);
        // This is the table the connect test looks for in the panel's list. The database outlives
        // the single test, so the table may already exist.
        ASSERT_TRUE(db->exec("CREATE TABLE IF NOT EXISTS auftraege (FELD_ID INT)"));
        programm.write("Velmora_Pelsamo", "");  // the editor's link beside the program
        form = std::make_unique<TForm1>();
        form->FormShow(nullptr);
        // Forgets what the form did while starting, so the counts in the tests cover only their
        // own steps.
        svc.clear();
    }
    void TearDown() override {
        // The form goes before the base teardown, while the fixture it was created under is still
        // in place.
        form.reset();
        DbSeiteTest::TearDown();
    }

    // Writes the connection settings with the given password. `extra` lands between CatchError and
    // Passwort, still in the [Datenbank] section, and must end with its own line break, or the
    // Passwort entry would be glued to it. The readable part is UTF-8, while the encoded password
    // is appended as the bytes it already is.
    void IniSchreiben(const QString& passwort, const QString& extra = QString()) {
        programm.write("Kunde/kunde_pelsamo.ini",
                       ("[Datenbank]\r\nDatabase=" + db->hostName() + "\r\nBankname=" + db->name() +
                        "\r\nBenutzer=" + benutzer + "\r\nCatchError=0\r\n" + extra)
                               .toUtf8() +
                           "Passwort=" + Verschluesselt(passwort) + "\r\n");
    }
    // The connection state as text: the tests expect "0" while connected and "1" after a
    // disconnect or a failed connect.
    QString panel5() const { return form->frm1_stbStatus->Panels(5).Text(); }
    // No password may show in a box or in the status log.
    void KeinPasswortSichtbar(const QString& passwort) {
        for (const QString& t : svc.messages()) EXPECT_FALSE(t.contains(passwort)) << t.toStdString();
        for (const QString& z : form->frm1_rtf1_Status->Lines()) EXPECT_FALSE(z.contains(passwort)) << z.toStdString();
    }

    static inline TestDatabase* db = nullptr;
    static inline QString benutzer;
    static inline const QString kPasswort = QStringLiteral("Geh31m-Wort");
    std::unique_ptr<TForm1> form;
};

TEST_F(DbSeiteServerTest, ConnectShowsStateAndDisconnectTogglesBack) {
    IniSchreiben(kPasswort);
    form->frm1_btn1_dbConnectClick(nullptr);
    ASSERT_TRUE(form->lzBank->Connected()) << form->lzBank->LastError().toStdString();
    EXPECT_EQ(panel5(), "0");
    EXPECT_EQ(form->frm1_panDBank->Color(), vcl::RGB(238, 238, 254));
    EXPECT_EQ(form->frm1_lbl1_Info->FontColor(), vcl::RGB(0, 128, 0));
    EXPECT_TRUE(form->frm1_lbl1_Info->Caption().startsWith("DB Verbindung aktiv - "));
    EXPECT_EQ(form->iSymbolConnect, 108);
    EXPECT_EQ(form->frm1_img2_Connect->ImageIndex(), 109);
    // The default is true, so false here shows that the file's CatchError=0 was read.
    EXPECT_FALSE(form->oCatchError);
    EXPECT_TRUE(form->frm1_lb2_Tabellen->Items().contains("auftraege"));
    const QStringList log = form->frm1_rtf1_Status->Lines();
    // Stops the test before the indexed reads below could run past the end of a short log.
    ASSERT_GE(log.size(), 7);
    EXPECT_EQ(log[0], " \tDatenbank  \t: MySQL");  // TextRTF puts a blank before unstamped lines
    EXPECT_EQ(log[1], " \tDatabase   \t: " + db->name());
    EXPECT_EQ(log[5], " \tBenutzer   \t: " + benutzer);
    EXPECT_EQ(form->frm1_rtf1_Status->ParagraphColor(2), vcl::clRed);
    EXPECT_EQ(svc.count("StartProgram"), 0);
    KeinPasswortSichtbar(kPasswort);

    // the click while connected closes; the first time in the run it also brings up the editor
    form->frm1_btn1_dbConnectClick(nullptr);
    EXPECT_FALSE(form->lzBank->Connected());
    EXPECT_EQ(panel5(), "1");
    EXPECT_EQ(form->frm1_panDBank->Color(), vcl::clRed);
    EXPECT_EQ(svc.count("StartProgram"), 1);

    // settings changed in the meantime count at the next connect, here through the data layer's guard
    IniSchreiben(kPasswort, "Hochkomma=`\r\n");
    EXPECT_TRUE(common::DB_ConnectPruefen(0));
    EXPECT_EQ(panel5(), "0");
    // The default is an empty text, so the backquote proves that the guard read the file again
    // before reconnecting.
    EXPECT_EQ(form->zHochkomma, "`");
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

// The panel's reset picture closes the connection and opens a new one.
TEST_F(DbSeiteServerTest, ResetPictureReopensTheConnection) {
    IniSchreiben(kPasswort);
    form->frm1_btn1_dbConnectClick(nullptr);
    ASSERT_TRUE(form->lzBank->Connected()) << form->lzBank->LastError().toStdString();
    // The server gives each connection its own id. A changed id is what tells a real reopening
    // from a connection that was simply left open.
    const unsigned long vorher = form->lzBank->ThreadId();
    auto* reset = form->findComponent<vcl::TImage>("frm1_img2_DBReset");
    ASSERT_NE(reset, nullptr);
    // The handler is called directly, so it must be assigned; this also checks that the picture is
    // wired at all.
    ASSERT_TRUE(reset->OnClick);
    reset->OnClick(reset);
    ASSERT_TRUE(form->lzBank->Connected()) << form->lzBank->LastError().toStdString();
    EXPECT_NE(form->lzBank->ThreadId(), vorher);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

TEST_F(DbSeiteServerTest, WrongPasswordFailsQuietlyAndStartsTheEditorOnce) {
    const QString falsch = QStringLiteral("Falsch-99");
    // Host, database and user are right and only the password is wrong, so it is the login itself
    // that fails.
    IniSchreiben(falsch);
    form->frm1_btn1_dbConnectClick(nullptr);
    EXPECT_FALSE(form->lzBank->Connected());
    EXPECT_EQ(panel5(), "1");
    EXPECT_EQ(form->frm1_panDBank->Color(), vcl::clRed);
    EXPECT_EQ(form->frm1_lbl1_Info->FontColor(), vcl::clWhite);
    EXPECT_TRUE(form->frm1_lbl1_Info->Caption().startsWith("DB Verbindungsfehler!? - "));
    EXPECT_FALSE(form->oCatchError);  // the user's switch (CatchError=0) stays as set
    // Must hold before the recorded call is read below, since without a start there would be no
    // entry to look at.
    ASSERT_EQ(svc.count("StartProgram"), 1);
    // Only the file name is compared; it is the link that SetUp placed in the program folder.
    EXPECT_EQ(QFileInfo(svc.last("StartProgram")->caption).fileName(), "Velmora_Pelsamo");
    EXPECT_TRUE(svc.last("StartProgram")->args.isEmpty());
    EXPECT_EQ(svc.last("StartProgram")->text, form->zProgrammPfad);
    KeinPasswortSichtbar(falsch);

    // the guard of the data layer reconnects once, fails again and stays silent: the panel is red
    EXPECT_FALSE(common::DB_ConnectPruefen(0));
    // The count was not cleared since the first failure, so 1 means that the second failure
    // started nothing more.
    EXPECT_EQ(svc.count("StartProgram"), 1);
    EXPECT_EQ(panel5(), "1");
    KeinPasswortSichtbar(falsch);
}

}  // namespace
