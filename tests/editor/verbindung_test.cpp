// The connection page: taking the access data over, connecting and
// disconnecting, the server's databases, switching to another database and the
// listing functions, against the test server.

#include "editor/data/db_dbank.h"
#include "editor/dialogs/datensatzdialog.h"

#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/datei_bytes.h"
#include "tests/support/test_database.h"

#include "common/codierer.h"
#include "common/db_connect.h"
#include "platform/db.h"
#include "platform/inifile.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class EditorZugang : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        starten();
        form->frm1_tmrConnect->setEnabled(false);
    }
};

// A server that cannot be reached (a socket that is not there) is named with its
// reason in German, in one box, also when a command's guard ran the connect.
TEST_F(EditorZugang, AFailedConnectSaysWhyInOneBox) {
    auto& f = *form;
    f.zDatabase = folder.path() + "kein_server.sock";
    f.zBankname = "irgendeine";
    f.zBenutzer = "jemand";
    f.zPasswort = "Geh31m-4711";
    f.oDBLaden = false;
    f.ZugangsdatenAnzeigen();
    const auto pruefen = [&](const char* weg) {
        SCOPED_TRACE(weg);
        ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join(" / ").toStdString();
        EXPECT_EQ(svc.last("MessageBox")->caption, "Datenbank Verbindungsfehler");
        EXPECT_TRUE(svc.lastMessage().startsWith("Die Verbindung zur Datenbank >irgendeine< auf >" + f.zDatabase +
                                                 "< kann nicht hergestellt werden.\r\rGrund: Der Datenbankserver ist "
                                                 "nicht erreichbar.\r(Fehler 2002: "))
            << svc.lastMessage().toStdString();
        EXPECT_FALSE(svc.lastMessage().contains(f.zPasswort));
        EXPECT_FALSE(f.lzBank->Connected());
    };
    svc.clear();
    f.frm1_btn2_dbConnectClick(nullptr);
    pruefen("connect button");
    svc.clear();
    EXPECT_FALSE(common::DB_ConnectPruefen(0));
    pruefen("guard of a command");
}

TEST_F(EditorZugang, TakesAccessDataOverOnlyWithAValidPassword) {
    auto& f = *form;
    struct Fall {
        QString p1, p2;
        bool genommen;
        QString passwort;
    } faelle[] = {
        {"abc", "abc", false, ""},
        {"abcd", "abce", false, ""},
        {"  abcd ", " abcd", true, "abcd"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.p1.toStdString());
        svc.clear();
        f.zPasswort = "vorher";
        f.frm1_ed2_Hostname->setText(" server1 ");
        f.frm1_cb2_Hochkomma->setItemIndex(0);
        f.frm1_ed2_Passwort1->setText(fall.p1);
        f.frm1_ed2_Passwort2->setText(fall.p2);
        EXPECT_TRUE(f.frm1_btn2_OK->isEnabled());
        f.frm1_btn2_OKClick(nullptr);
        EXPECT_EQ(svc.count("MessageBox"), fall.genommen ? 0 : 1);
        EXPECT_EQ(f.frm1_btn2_OK->isEnabled(), !fall.genommen);
        EXPECT_EQ(f.zPasswort, fall.genommen ? fall.passwort : QString("vorher"));
        if (!fall.genommen) {
            EXPECT_EQ(svc.lastMessage(), "Ihre Angaben für das Passwort sind nicht korrekt.\r\rEs müssen mind.4 Zeichen sein.");
            continue;
        }
        EXPECT_EQ(f.zDatabase, "server1");
        EXPECT_EQ(f.zHochkomma, "`");
        const vcl::TIniFile ini(this->ini());
        EXPECT_EQ(ini.ReadString("Datenbank", "Database", ""), "server1");
        const QString gespeichert = ini.ReadString("Datenbank", "Passwort", "");
        EXPECT_NE(gespeichert, "abcd");
        EXPECT_EQ(common::Codierer(common::kEntschluesseln, common::kOffsetPasswort, gespeichert), "abcd");
    }
}

// Two databases of their own and a server user with a password, who sees just these two
// (and the system database).
class EditorVerbindung : public EditorFixture {
protected:
    static void SetUpTestSuite() {
        a = new TestDatabase("edstart_a");
        b = new TestDatabase("edstart_b");
        if (!a->ready() || !b->ready()) return;
        nutzer = QStringLiteral("tk_es_%1").arg(QCoreApplication::applicationPid());
        for (const char* host : {"localhost", "%"}) {
            const QString n = QStringLiteral("'%1'@'%2'").arg(nutzer, host);
            a->exec("CREATE USER IF NOT EXISTS " + n + " IDENTIFIED BY '" + kPasswort + "'");
            a->exec("GRANT ALL ON `" + a->name() + "`.* TO " + n);
            a->exec("GRANT ALL ON `" + b->name() + "`.* TO " + n);
            // the listing connects to the system database
            a->exec("GRANT SELECT ON mysql.db TO " + n);
        }
        a->exec("CREATE TABLE standorte (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Ort` TEXT)");
        a->exec("INSERT INTO standorte (`01_Ort`) VALUES ('Bonn'), ('Köln'), ('Ulm')");
        a->exec("CREATE TABLE adressen (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Name` TEXT)");
        b->exec("CREATE TABLE kunden (FELD_ID INT AUTO_INCREMENT PRIMARY KEY)");
    }
    static void TearDownTestSuite() {
        if (a && a->ready() && !nutzer.isEmpty())
            for (const char* host : {"localhost", "%"})
                a->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(nutzer, host));
        delete a;
        delete b;
        a = b = nullptr;
    }

    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(a);
        TK_REQUIRE_TEST_DB(b);
        vcl::TIniFile ini(this->ini());
        ini.WriteBool("Sicherheit", "Passwort", false);
        ini.UpdateFile();
        oeffnen();
    }

    // Starts the window with the access data as the page would hold them after a take-over.
    pelsamo::TForm1& oeffnen() {
        auto& f = starten();
        f.frm1_tmrConnect->setEnabled(false);
        f.zDatabase = a->hostName();
        f.zBankname = a->name();
        f.zBenutzer = nutzer;
        f.zPasswort = kPasswort;
        f.ZugangsdatenAnzeigen();
        svc.clear();
        return f;
    }

    // Connects as a start with "-table=standorte" does, as the user; true when connected.
    static bool mitTabelleVerbinden(pelsamo::TForm1& f) {
        f.zCmdLine = "/opt/velmora/velmora_pelsamo -table=\"standorte\"";
        f.lzStart = pelsamo::StartParameterLesen(f.zCmdLine);
        f.oPasswortSchutz = false;
        f.oStartMaxi = false;
        f.frm1_tmrConnectTimer(nullptr);
        return f.lzBank->Connected();
    }

    bool nirgendsPasswort() const {
        for (const QString& t : svc.messages())
            if (t.contains(kPasswort)) return false;
        return !form->frm1_rtf1_Status->Text().contains(kPasswort);
    }

    static inline TestDatabase* a = nullptr;
    static inline TestDatabase* b = nullptr;
    static inline QString nutzer;
    static inline const QString kPasswort = QStringLiteral("Geh31m-x");
};

TEST_F(EditorVerbindung, ConnectFillsThePagesAndDisconnectKeepsTheTables) {
    auto& f = *form;
    f.frm1_btn2_dbConnectClick(nullptr);
    ASSERT_TRUE(f.lzBank->Connected()) << f.frm1_rtf1_Status->Text().toStdString();
    EXPECT_EQ(f.frm1_btn2_dbConnect->Caption(), "Datenbank  &trennen");
    EXPECT_EQ(f.frm1_lbl2_Tabellen->Caption(), "Tabellen (2):");
    for (vcl::TComboBox* box : {f.frm1_cb3_TabelleName, f.frm1_cb5_Tabelle, f.frm1_cb6_Tabelle, f.frm1_cb7_Tabelle})
        EXPECT_EQ(box->Items(), QStringList({"adressen", "standorte"})) << box->objectName().toStdString();
    EXPECT_EQ(f.frm1_cb6_Tabelle->ItemIndex(), 0);
    for (int seite : {2, 3, 4, 5, 6}) EXPECT_TRUE(f.frm1_tabReiter->isTabEnabled(seite)) << seite;
    EXPECT_TRUE(f.frm1_MenuBearbeiten_SQLSuche->Enabled());
    EXPECT_FALSE(f.frm1_symDBConnect->Down());
    EXPECT_EQ(f.frm1_cb2_Database->Item(0), a->name());
    EXPECT_EQ(f.frm1_ed3_DBName->Text(), a->name());
    // the databases this user may see, read over the second connection, which is closed again
    const QStringList banken = f.frm1_lb2_DBanken->Items();
    EXPECT_TRUE(banken.contains(a->name()) && banken.contains(b->name())) << banken.join(' ').toStdString();
    EXPECT_EQ(f.frm1_lbl2_DBanken->Caption(), QStringLiteral("DBanken (%1):").arg(banken.size()));
    EXPECT_FALSE(f.lzBankB->Connected());

    f.frm1_btn2_dbConnectClick(nullptr);
    EXPECT_FALSE(f.lzBank->Connected());
    EXPECT_EQ(f.frm1_btn2_dbConnect->Caption(), "Datenbank  &verbinden");
    EXPECT_FALSE(f.frm1_tabReiter->isTabEnabled(4));
    EXPECT_TRUE(f.frm1_tabReiter->isTabEnabled(7));
    EXPECT_FALSE(f.frm1_MenuDB_Records->Enabled());
    EXPECT_EQ(f.frm1_cb6_Tabelle->Items(), QStringList({"adressen", "standorte"}));
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_TRUE(nirgendsPasswort());
}

// A user without rights on the system database sees the databases he may see, and
// is told once in the status log what he cannot use: no box at any connect.
TEST_F(EditorVerbindung, AUserWithoutTheSystemDatabaseSeesHisDatabasesAndIsToldOnce) {
    for (const char* host : {"localhost", "%"})
        ASSERT_TRUE(a->exec(QStringLiteral("REVOKE SELECT ON mysql.db FROM '%1'@'%2'").arg(nutzer, host)));
    auto& f = *form;
    for (int verbindung = 0; verbindung < 2; ++verbindung) {
        f.frm1_btn2_dbConnectClick(nullptr);
        ASSERT_TRUE(f.lzBank->Connected());
        const QStringList banken = f.frm1_lb2_DBanken->Items();
        EXPECT_TRUE(banken.contains(a->name()) && banken.contains(b->name())) << banken.join(' ').toStdString();
        EXPECT_FALSE(banken.contains("mysql"));
        EXPECT_EQ(f.frm1_lbl2_DBanken->Caption(), QStringLiteral("DBanken (%1):").arg(banken.size()));
        EXPECT_FALSE(f.lzBankB->Connected());
        f.frm1_btn2_dbConnectClick(nullptr);
        EXPECT_FALSE(f.lzBank->Connected());
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    const QString log = f.frm1_rtf1_Status->Text();
    EXPECT_EQ(log.count("Der Datenbankbenutzer '" + nutzer + "' hat keinen Zugriff auf die Datenbank 'mysql'."), 1)
        << log.toStdString();
    EXPECT_EQ(log.count("Die Benutzerverwaltung (Reiter 'DB Benutzer') steht diesem Datenbankbenutzer nicht zur "
                        "Verfügung"), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("Benutzer-/Datenbankfunktion Fehler")) << log.toStdString();
}

TEST_F(EditorVerbindung, EveryStoredQuoteReadsAsTheBacktickAndItsStatementsRun) {
    // "'" and "´" were offered once and give statements the server refuses
    for (const QString gespeichert : {"´", "'", " ", "", "`"}) {
        SCOPED_TRACE(gespeichert.toStdString());
        schliessen();
        {
            vcl::TIniFile ini(this->ini());
            ini.WriteString("Datenbank", "Hochkomma", gespeichert);
            ASSERT_TRUE(ini.UpdateFile());
        }
        auto& f = oeffnen();
        EXPECT_EQ(f.zHochkomma, "`");
        EXPECT_EQ(f.frm1_cb2_Hochkomma->Items(), QStringList({"`"}));
        EXPECT_EQ(f.frm1_lbl2_Hochkomma->Caption(), "z.Bsp.:  SELECT * FROM `tabelle`");

        f.frm1_btn2_dbConnectClick(nullptr);
        ASSERT_TRUE(f.lzBank->Connected());
        f.frm1_rtf1_Status->Clear();
        EXPECT_EQ(pelsamo::DB_DBank_Lesen(1, 0, "", f.frm1_rtf1_Status), "");
        const QString log = f.frm1_rtf1_Status->Text();
        EXPECT_TRUE(log.contains("Record Anzahl: 3 / Field Anzahl: 2")) << log.toStdString();
        EXPECT_FALSE(log.contains("Fehler")) << log.toStdString();
        EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    }
    // taking the page over stores the backtick for the order program too
    form->frm1_ed2_Passwort1->setText(kPasswort);
    form->frm1_ed2_Passwort2->setText(kPasswort);
    form->frm1_btn2_OKClick(nullptr);
    EXPECT_EQ(vcl::TIniFile(ini()).ReadString("Datenbank", "Hochkomma", ""), "`");
}

TEST_F(EditorVerbindung, ListOfDatabasesUsedBeforeKeepsTwentyFive) {
    auto& f = *form;
    QStringList vorher;
    for (int i = 0; i < 25; ++i) vorher << QStringLiteral("db%1").arg(i, 2, 10, QChar('0'));
    f.frm1_cb2_Database->setItems(vorher);
    f.frm1_btn2_dbConnectClick(nullptr);
    ASSERT_TRUE(f.lzBank->Connected());
    const QStringList jetzt = f.frm1_cb2_Database->Items();
    ASSERT_EQ(jetzt.size(), 25);
    EXPECT_EQ(jetzt.first(), a->name());
    EXPECT_FALSE(jetzt.contains("db23"));  // the line then at index 24
    EXPECT_TRUE(jetzt.contains("db24"));
}

TEST_F(EditorVerbindung, SwitchesToTheDatabaseDoubleClicked) {
    auto& f = *form;
    f.frm1_btn2_dbConnectClick(nullptr);
    ASSERT_TRUE(f.lzBank->Connected());
    auto waehle = [&](const QString& name) {
        const int i = f.frm1_lb2_DBanken->IndexOf(name);
        ASSERT_GE(i, 0) << name.toStdString();
        f.frm1_lb2_DBanken->setItemIndex(i);
    };

    // "No" keeps everything
    waehle(b->name());
    svc.answer(vcl::idNo);
    f.frm1_lb2_DBankenDblClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Wollen Sie die Datenbankanbindung wechseln?"));
    // the setting is the order program's too: the question says so
    EXPECT_TRUE(svc.lastMessage().endsWith("\r\rDie neue Datenbank gilt auch für das Auftragsprogramm Tavrin_Kortavel_4: "
                                           "es liest dieselbe Einstellung und verbindet sich beim nächsten Verbinden "
                                           "mit ihr."))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(f.frm1_cb2_Database->Text(), a->name());
    EXPECT_EQ(f.zBankname, a->name());

    // "Yes" takes the new database over, stores it and reconnects
    svc.answer(vcl::idYes);
    f.frm1_lb2_DBankenDblClick(nullptr);
    ASSERT_TRUE(f.lzBank->Connected());
    EXPECT_EQ(f.zBankname, b->name());
    EXPECT_EQ(f.frm1_cb6_Tabelle->Items(), QStringList({"kunden"}));
    EXPECT_EQ(vcl::TIniFile(ini()).ReadString("Datenbank", "Bankname", ""), b->name());

    // the database in use: a reset, nothing stored
    QFile::remove(ini());
    waehle(b->name());
    svc.answer(vcl::idYes);
    f.frm1_lb2_DBankenDblClick(nullptr);
    EXPECT_TRUE(svc.lastMessage().startsWith("Wollen Sie die aktuelle Verbindung reseten?"));
    EXPECT_TRUE(f.lzBank->Connected());
    EXPECT_FALSE(QFile::exists(ini()));

    f.frm1_lb2_DBanken->setItemIndex(-1);
    f.frm1_lb2_DBankenDblClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Markieren Sie erst einen gültigen Eintrag.");
    EXPECT_TRUE(nirgendsPasswort());
}

// A database whose name Windows-1252 cannot hold, made outside the editor: the list of the
// second connection shows it whole, choosing it connects to it, and the settings file both
// programs read keeps its name whole (UTF-8 after a mark, as the file now needs it).
TEST_F(EditorVerbindung, ADatabaseNamedBeyondWindows1252IsListedChosenAndStoredWhole) {
    const QString name = QStringLiteral("dbäł_%1").arg(QCoreApplication::applicationPid());
    auto aussen = a->newConnection();
    aussen->Unicode = true;
    ASSERT_TRUE(aussen->Open()) << aussen->LastError().toStdString();
    struct Weg {
        vcl::TSQLConnection& bank;
        QString name;
        ~Weg() { bank.Execute("DROP DATABASE IF EXISTS `" + name + "`"); }
    } weg{*aussen, name};
    ASSERT_TRUE(aussen->Execute("CREATE DATABASE `" + name + "`")) << aussen->LastError().toStdString();
    ASSERT_TRUE(aussen->Execute("CREATE TABLE `" + name + "`.`zähler` (FELD_ID INT PRIMARY KEY)"));
    for (const char* host : {"localhost", "%"})
        ASSERT_TRUE(aussen->Execute("GRANT ALL ON `" + name + "`.* TO '" + nutzer + "'@'" + host + "'"));

    auto& f = *form;
    f.frm1_btn2_dbConnectClick(nullptr);
    ASSERT_TRUE(f.lzBank->Connected());
    const int i = f.frm1_lb2_DBanken->IndexOf(name);
    ASSERT_GE(i, 0) << f.frm1_lb2_DBanken->Items().join(' ').toStdString();
    f.frm1_lb2_DBanken->setItemIndex(i);
    svc.answer(vcl::idYes);
    f.frm1_lb2_DBankenDblClick(nullptr);
    ASSERT_TRUE(f.lzBank->Connected()) << f.frm1_rtf1_Status->Text().toStdString();
    EXPECT_EQ(f.zBankname, name);
    EXPECT_EQ(f.frm1_cb6_Tabelle->Items(), QStringList({"zähler"}));
    vcl::TSQLQuery q(f.lzBank);
    q.setSQL("SELECT DATABASE()");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.Field(0), name);
    EXPECT_EQ(vcl::TIniFile(ini()).ReadString("Datenbank", "Bankname", ""), name);
    EXPECT_TRUE(tk::test::DateiBytes(ini()).startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(svc.messages().join(' ').contains("1049"));
}

TEST_F(EditorVerbindung, StartOptionsOpenTheTableOnTheRecordsPage) {
    auto& f = *form;
    f.zCmdLine = "/opt/velmora/velmora_pelsamo -showtab=02 -table=\"standorte\"";
    f.lzStart = pelsamo::StartParameterLesen(f.zCmdLine);
    f.oPasswortSchutz = false;
    f.oStartMaxi = false;
    f.frm1_tmrConnectTimer(nullptr);
    ASSERT_TRUE(f.lzBank->Connected());
    EXPECT_EQ(f.frm1_tabReiter->ActivePageIndex(), 4);
    EXPECT_EQ(f.frm1_cb6_Tabelle->Text(), "standorte");
    EXPECT_TRUE(f.frm1_rtf1_Status->Text().contains("Tabelle laden - OK (1) => standorte"));
}

// The editor's session ended by the server, and its reopen refused because other
// sessions of the user hold every connection the server allows him: a double click
// on a row opens no empty record dialog; the box names the limit, in its headline
// too (the server answered), at every try. Once a slot is free, the next double
// click opens the row; the same refusal meeting the open dialog's next row says so
// in the dialog's own box.
TEST_F(EditorVerbindung, AReopenRefusedByTheConnectionLimitIsNamedAndOpensNoDialog) {
    const auto grenze = [&](int n) {
        for (const char* host : {"localhost", "%"})
            a->exec(QStringLiteral("ALTER USER '%1'@'%2' WITH MAX_USER_CONNECTIONS %3").arg(nutzer, host).arg(n));
    };
    grenze(2);
    struct Zurueck {
        std::function<void(int)> grenze;
        ~Zurueck() { grenze(0); }
    } zurueck{grenze};
    auto& f = *form;
    ASSERT_TRUE(mitTabelleVerbinden(f));
    ASSERT_EQ(f.frm1_grd6_Inhalt->RowCount(), 4);
    new pelsamo::TForm2(&f);  // owned by the main window, as the program creates it
    // a session that was killed or closed counts against the limit until the server has
    // ended it: wait for the server to hold `n` sessions of the user
    const auto sitzungen = [&](int n) {
        const QString zaehlen = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = '" + nutzer + "'";
        return QTest::qWaitFor([&] { return a->value(zaehlen) == QString::number(n); }, 30000);
    };
    ASSERT_TRUE(a->exec("KILL " + QString::number(f.lzBank->ThreadId())));
    ASSERT_TRUE(sitzungen(0));
    std::vector<std::unique_ptr<vcl::TSQLConnection>> andere;
    const auto weitereSitzung = [&] {
        auto c = std::make_unique<vcl::TSQLConnection>();
        c->HostName = a->hostName();
        c->Database = a->name();
        c->UserName = nutzer;
        c->Password = kPasswort;
        const bool offen = c->Open();
        EXPECT_TRUE(offen) << c->LastError().toStdString();
        andere.push_back(std::move(c));
        return offen;
    };
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(weitereSitzung());
    QString index, imDialog;
    bool dialogRefusal = false;
    svc.onShowModal = [&](QWidget*) {
        gestartet(pelsamo::Form2->frm2_tmrStart);
        index = pelsamo::Form2->frm2_lblIndex->Caption();
        if (dialogRefusal) {
            EXPECT_TRUE(a->exec("KILL " + QString::number(f.lzBank->ThreadId())));
            // the killed session holds its slot until the server has ended it
            EXPECT_TRUE(sitzungen(1));
            weitereSitzung();
            const int boxen = svc.count("MessageBox");
            pelsamo::Form2->frm2_imgDBVorClick(nullptr);
            if (svc.count("MessageBox") > boxen) imDialog = svc.lastMessage();
        }
        pelsamo::Form2->Close();
        return vcl::idCancel;
    };
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(versuch);
        svc.clear();
        index.clear();
        doppelklick(f.frm1_grd6_Inhalt, 1, 1);
        EXPECT_EQ(svc.count("ShowModal"), 0) << index.toStdString();
        ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
        EXPECT_TRUE(svc.lastMessage().startsWith("Der Datensatz kann nicht geöffnet werden: die Datenbank nimmt keine "
                                                 "weitere Verbindung an.\r\rGrund: "))
            << svc.lastMessage().toStdString();
        EXPECT_TRUE(svc.lastMessage().contains("Der Datenbankbenutzer '" + nutzer + "' hat schon so viele Verbindungen "
                                               "offen, wie der Datenbankserver ihm erlaubt (max_user_connections: 2)"))
            << svc.lastMessage().toStdString();
        EXPECT_FALSE(svc.lastMessage().contains("nicht (mehr) vorhanden")) << svc.lastMessage().toStdString();
    }
    andere.pop_back();
    ASSERT_TRUE(sitzungen(1));
    svc.clear();
    dialogRefusal = true;
    doppelklick(f.frm1_grd6_Inhalt, 1, 1);
    EXPECT_EQ(svc.count("ShowModal"), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_EQ(index, "Index: 1 von 3");
    EXPECT_TRUE(imDialog.startsWith("Der Datensatz kann nicht angezeigt werden: die Datenbank nimmt keine weitere "
                                    "Verbindung an.\r\rGrund: Der Datenbankbenutzer '" + nutzer + "' hat schon"))
        << svc.messages().join("\n---\n").toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
}

// A reopen the server refuses for the password (changed meanwhile): the headline
// says that the server refused the login, not that it does not answer.
TEST_F(EditorVerbindung, AReopenRefusedForThePasswordSaysTheServerRefusedTheLogin) {
    const auto passwort = [&](const QString& p) {
        for (const char* host : {"localhost", "%"})
            a->exec(QStringLiteral("ALTER USER '%1'@'%2' IDENTIFIED BY '%3'").arg(nutzer, host, p));
    };
    struct Zurueck {
        std::function<void(const QString&)> passwort;
        ~Zurueck() { passwort(kPasswort); }
    } zurueck{passwort};
    auto& f = *form;
    ASSERT_TRUE(mitTabelleVerbinden(f));
    new pelsamo::TForm2(&f);
    passwort(QStringLiteral("Anders-4711"));
    ASSERT_TRUE(a->exec("KILL " + QString::number(f.lzBank->ThreadId())));
    svc.clear();
    doppelklick(f.frm1_grd6_Inhalt, 1, 1);
    EXPECT_EQ(svc.count("ShowModal"), 0);
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Datensatz kann nicht geöffnet werden: der Datenbankserver hat die "
                                             "Anmeldung abgelehnt.\r\rGrund: Der Datenbankserver hat Benutzer oder "
                                             "Passwort abgelehnt."))
        << svc.lastMessage().toStdString();
}

TEST_F(EditorVerbindung, ListingFunctions) {
    auto& f = *form;
    f.frm1_btn2_dbConnectClick(nullptr);
    ASSERT_TRUE(f.lzBank->Connected());
    f.frm1_rtf1_Status->Clear();
    svc.clear();

    EXPECT_EQ(pelsamo::DB_DBank_Lesen(0, 0, "", f.frm1_rtf1_Status), "db_ok");
    EXPECT_EQ(pelsamo::DB_DBank_Lesen(1, 1, "", f.frm1_rtf1_Status), "");
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("DB Connect: \r\r"));
    const QString log = f.frm1_rtf1_Status->Text();
    EXPECT_TRUE(log.contains("Tabellen\t2"));
    EXPECT_TRUE(log.contains("Tabelle 2:\tstandorte"));
    EXPECT_TRUE(log.contains("Record Anzahl: 3 / Field Anzahl: 2"));
    EXPECT_TRUE(log.contains("Record Anzahl: 0 / Field Anzahl: 2"));

    // one statement over the second connection: rows into a grid, a failure, then it works again
    vcl::TStringGrid grid(nullptr, 2, 2);
    const QString sql = "SELECT User, Host FROM mysql.user WHERE User = '" + nutzer + "' ORDER BY Host";
    f.oErrorCatch = false;
    const int erstes = pelsamo::DB_BenutzerFunktionen(1, "", sql, &grid, f.frm1_rtf1_Status);
    if (erstes == 1) {  // the user may not read mysql.user on every server
        EXPECT_EQ(grid.RowCount(), 3);
        EXPECT_EQ(grid.Cells(0, 1), "|" + nutzer + "|%|");
    }
    svc.clear();
    EXPECT_EQ(pelsamo::DB_BenutzerFunktionen(1, "", "SELECT * FROM gibtsnicht.nirgends", &grid, f.frm1_rtf1_Status), 0);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    // the box gives the server's reason, as every SQL error box does
    EXPECT_TRUE(svc.lastMessage().contains("\r\rGrund: ") && svc.lastMessage().contains("(Fehler "))
        << svc.lastMessage().toStdString();
    EXPECT_TRUE(f.frm1_rtf1_Status->Text().contains("Benutzer-/Datenbankfunktion Fehler => SELECT * FROM gibtsnicht"));
    EXPECT_FALSE(f.lzBankB->Connected());
    vcl::TListBox liste;
    EXPECT_EQ(pelsamo::DB_BenutzerFunktionen(3, "", "SHOW DATABASES", &liste, f.frm1_rtf1_Status), 1);
    EXPECT_TRUE(liste.Items().contains(b->name()));
    EXPECT_EQ(pelsamo::DB_BenutzerFunktionen(3, "", "", &liste, f.frm1_rtf1_Status), 0);
    EXPECT_TRUE(f.frm1_pan8_Info->Caption().startsWith("Verbindung aktiv - "));
    EXPECT_TRUE(nirgendsPasswort());
}

}  // namespace
