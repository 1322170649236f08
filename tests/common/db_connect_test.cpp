/*
 * Runs the connect command, its guard and its reset against a real database server and reads the
 * outcome from haupt's widgets, the status log and the message boxes recorded by svc. DB_Connect
 * is a toggle: on an open connection it closes and returns false, on a closed one it tries to
 * open. The fixture starts connected, so a test that wants a fresh login calls it once to close,
 * then sets the login fields on haupt and calls it again. db is a separate session to the same
 * server and keeps working while haupt->bank is closed or killed. svc.clear() comes before a step
 * whose boxes are counted.
 */
#include "common/db_befehle.h"
#include "common/db_connect.h"
#include "common/db_lesen.h"

#include "tests/common/db_fixture.h"
#include "tests/support/eigener_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using common::DB_Connect;
using common::DB_ConnectPruefen;
using tk::test::DbTest;

namespace {

class ConnectTest : public DbTest {};

TEST_F(ConnectTest, ParameterStringFields) {
    // Blanks around a value are trimmed, and the switches sit in fields 4 to 6: "-1" turns
    // compression on, the empty field 5 leaves the login prompt on, "0" turns encryption off.
    const common::DbParameter p = common::DbParameterLesen("| MySQL |host:3306| bank |-1||0| nutzer | pw |");
    EXPECT_EQ(p.treiber, "MySQL");
    EXPECT_EQ(p.host, "host:3306");
    EXPECT_EQ(p.datenbank, "bank");
    EXPECT_TRUE(p.kompression);
    EXPECT_TRUE(p.loginPrompt);  // empty: on
    EXPECT_FALSE(p.verschluesselt);
    EXPECT_EQ(p.benutzer, "nutzer");
    EXPECT_EQ(p.passwort, "pw");
    // Five separators in front put the value into field 5, the login prompt. "0" and "false" in
    // either case switch it off; the other values tried, even "ja", leave it on.
    for (const char* aus : {"0", "false", "FALSE"}) EXPECT_FALSE(common::DbParameterLesen(QStringLiteral("|||||%1|").arg(aus)).loginPrompt);
    for (const char* an : {"-1", "1", "true", "ja"}) EXPECT_TRUE(common::DbParameterLesen(QStringLiteral("|||||%1|").arg(an)).loginPrompt);
}

TEST_F(ConnectTest, TogglesAndShowsTheState) {
    ASSERT_TRUE(db->exec("CREATE TABLE IF NOT EXISTS eins (FELD_ID INT)"));
    // The base index of the connect symbol: 108 is expected while disconnected and 108 + 1 = 109
    // while connected.
    haupt->iSymbolConnect = 108;

    // False here is the new state, not a failure: the call found an open connection and closed it.
    EXPECT_FALSE(DB_Connect(1, 0, QString()));
    EXPECT_FALSE(haupt->bank.Connected());
    EXPECT_TRUE(haupt->frm1_lbl1_Info->Caption().startsWith("DB Verbindung nicht aktiv - "));
    EXPECT_EQ(haupt->frm1_btn1_dbConnect->Caption(), "Datenbank  &verbinden");
    EXPECT_TRUE(haupt->frm1_stbStatus->Panels(0).Text().startsWith(" Status: DB Disconnect   Zeit: "));
    EXPECT_FALSE(haupt->frm1_MenuDB_DBReset->Enabled());
    EXPECT_EQ(haupt->frm1_MenuDB_DBConnect->ImageIndex(), 108);
    EXPECT_TRUE(statusHat("\tDatenbank getrennt => " + db->name()));

    // The same arguments now open the connection, because it is the current state that picks the
    // direction.
    EXPECT_TRUE(DB_Connect(1, 0, QString()));
    EXPECT_TRUE(haupt->frm1_lbl1_Info->Caption().startsWith("DB Verbindung aktiv - "));
    EXPECT_EQ(haupt->frm1_btn2_dbConnect->Caption(), "Datenbank  &trennen");
    EXPECT_TRUE(haupt->frm1_btn2_dbConnect->Enabled());
    EXPECT_TRUE(haupt->frm1_stbStatus->Panels(0).Text().startsWith(" Status: DB Connect   Zeit: "));
    // Connecting fills the table list, which is why the table was created before the toggling
    // began.
    EXPECT_TRUE(haupt->frm1_lb2_Tabellen->Items().contains("eins"));
    // The expected number comes from the list itself, as the test database may hold further
    // tables.
    EXPECT_EQ(haupt->frm1_lbl2_Tabellen->Caption(), QStringLiteral("Tabellen (%1):").arg(haupt->frm1_lb2_Tabellen->Count()));
    EXPECT_EQ(haupt->frm1_MenuDB_DBConnect->ImageIndex(), 109);
    EXPECT_EQ(haupt->frm1_img2_Connect->ImageIndex(), 109);
    EXPECT_TRUE(statusHat("\tDatenbank verbunden => " + db->name() + "  (" + db->hostName() + ")"));
    // The order program leaves panels 1 and 2 alone.
    EXPECT_EQ(haupt->frm1_stbStatus->Panels(2).Text(), "");
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(ConnectTest, FailedConnectReportsWithoutThePassword) {
    DB_Connect(1, 0, QString());  // close
    const QString geheim = QStringLiteral("Sehr-Geheim-4711");
    haupt->zBenutzer = "niemand_hier";
    // An unmistakable text, so that finding it in a box or in the log can only mean that the
    // password leaked.
    haupt->zPasswort = geheim;
    svc.clear();
    EXPECT_FALSE(DB_Connect(1, 0, QString()));
    EXPECT_TRUE(haupt->frm1_lbl1_Info->Caption().startsWith("DB Verbindungsfehler!? - "));
    // In a VCL colour value the lowest byte is red, so 255 is pure red.
    EXPECT_EQ(haupt->frm1_lbl1_Info->FontColor(), 255);
    EXPECT_EQ(haupt->frm1_btn1_dbConnect->Caption(), "Datenbank  &verbinden");
    // The button has to stay usable, or the user could not try again after correcting the login.
    EXPECT_TRUE(haupt->frm1_btn1_dbConnect->Enabled());
    EXPECT_TRUE(statusHat("\tDatenbank >" + db->name() + "< Fehler!?"));
    // one box, in German, with the server's reason
    ASSERT_EQ(svc.count("MessageBox"), 1);
    // Compared up to the error number only, since the server's own words behind it name the user
    // and host and vary.
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Verbindung zur Datenbank >" + db->name() + "< auf >" +
                                             db->hostName() + "< kann nicht hergestellt werden.\r\rGrund: Der "
                                             "Datenbankserver hat Benutzer oder Passwort abgelehnt.\r(Fehler 1045: "))
        << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.last("MessageBox")->caption, "Datenbank Verbindungsfehler");
    EXPECT_FALSE(svc.lastMessage().contains(geheim));
    EXPECT_FALSE(haupt->frm1_rtf1_Status->Text().contains(geheim));

    // The guard reconnects once through the connect command; a red panel keeps its box away.
    haupt->frm1_panDBank->setColor(255);
    svc.clear();
    // The connection is still closed and the login still wrong, so the guard's one reconnect fails
    // too. connects counts the runs of the connect command.
    EXPECT_FALSE(DB_ConnectPruefen(0));
    EXPECT_EQ(haupt->connects, 1);
    EXPECT_EQ(svc.count("MessageBox"), 0);
    // otherwise the connect's own box says why, and the guard adds no second one
    haupt->frm1_panDBank->setColor(16707310);
    EXPECT_FALSE(DB_ConnectPruefen(0));
    // svc was not cleared since the red panel's run, but that run left no box, so this one belongs
    // to the second guard call.
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Datenbank Verbindungsfehler");
    for (const QString& m : svc.messages()) EXPECT_FALSE(m.contains(geheim));
}

// The server's own refusals of a login are named in German: an expired password
// (which the server tells at the session's first statement), a user at his limit
// of connections.
TEST_F(ConnectTest, TheServersOwnRefusalsOfALoginAreNamed) {
    // Database users belong to the whole server, not to one test database; the process id keeps
    // test runs side by side from sharing them.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString passwort = QStringLiteral("Pw-4711-x");
    struct Fall {
        QString nutzer;
        const char* anlegen;
        QString grund;
    };
    const Fall faelle[] = {
        {"tk_abgel_" + pid, "PASSWORD EXPIRE",
         "Das Passwort des Datenbankbenutzers ist abgelaufen: der Datenbankserver nimmt keinen Befehl an, bis ein "
         "neues Passwort gesetzt ist."},
        {"tk_grenze_" + pid, "WITH MAX_USER_CONNECTIONS 1",
         "Der Datenbankbenutzer 'tk_grenze_" + pid + "' hat schon so viele Verbindungen offen, wie der "
         "Datenbankserver ihm erlaubt (max_user_connections: 1)."},
    };
    // Drops the users when the test ends, also when an ASSERT leaves it early. Each name is
    // entered before its user is created, so a half-made pair goes as well, and IF EXISTS covers
    // what was not created.
    struct Weg {
        tk::test::TestDatabase* db;
        QStringList nutzer;
        ~Weg() {
            for (const QString& n : nutzer)
                for (const char* host : {"localhost", "%"}) db->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(n, host));
        }
    } weg{db, {}};
    DB_Connect(1, 0, QString());  // close
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nutzer.toStdString());
        weg.nutzer << f.nutzer;
        // The server picks an account by user and host, so both get the same settings and the case
        // holds whether the login arrives by socket or by TCP.
        for (const char* host : {"localhost", "%"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY '%3' %4")
                                     .arg(f.nutzer, host, passwort, f.anlegen)));
            // Without a right on the database the login would be refused for that reason instead
            // of the one under test.
            ASSERT_TRUE(db->exec(QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'%3'").arg(db->name(), f.nutzer, host)));
        }
        // the one connection the limit allows is taken
        vcl::TSQLConnection andere;
        andere.HostName = db->hostName();
        andere.Database = db->name();
        andere.UserName = f.nutzer;
        andere.Password = passwort;
        // Only the limit case opens this session. It lives to the end of the loop body and uses up
        // the single connection allowed, so the connect below is one too many.
        if (QString(f.anlegen).contains("MAX_USER")) {
            ASSERT_TRUE(andere.Open()) << andere.LastError().toStdString();
        }
        haupt->zBenutzer = f.nutzer;
        haupt->zPasswort = passwort;
        svc.clear();
        // A failed connect leaves the connection closed, so in the second round too this call
        // opens rather than closes.
        EXPECT_FALSE(DB_Connect(1, 0, QString()));
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_TRUE(svc.lastMessage().contains("kann nicht hergestellt werden.\r\rGrund: " + f.grund))
            << svc.lastMessage().toStdString();
        // An expired password shows up at a statement after the login; the box should give the
        // reason without the setting that statement deals with.
        EXPECT_FALSE(svc.lastMessage().contains("sql_mode")) << svc.lastMessage().toStdString();
    }
}

// A server that takes logins over TCP only encrypted answers a plain one as a
// wrong password; the box says that it needs an encrypted connection and where
// to turn it on, and with it on the login works.
TEST_F(ConnectTest, AServerThatNeedsEncryptionSaysSo) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    QTemporaryDir schluessel(QStringLiteral("/tmp/tk_tls.XXXXXX"));
    QProcess openssl;
    // A self-signed certificate is enough here, and -nodes leaves the key without a passphrase,
    // which the server could not ask for.
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                              "/CN=localhost", "-keyout", schluessel.filePath("key.pem"), "-out",
                                              schluessel.filePath("cert.pem")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) GTEST_SKIP() << "no openssl to make a certificate";
    // The setting holds for a whole server, so it goes to one started for this test alone.
    tk::test::EigenerServer server("--ssl-cert=" + schluessel.filePath("cert.pem") + " --ssl-key=" +
                                   schluessel.filePath("key.pem") + " --require_secure_transport=ON");
    ASSERT_TRUE(server.Skript("start"));
    // Goes through the Unix socket, which the server counts as secure transport, so the
    // preparation works without encryption.
    tk::test::TestDatabase bank("sicher", server.Socket());
    ASSERT_TRUE(bank.ready()) << bank.problem().toStdString();
    for (const char* host : {"localhost", "%"}) {
        ASSERT_TRUE(bank.exec(QStringLiteral("CREATE USER 'tk_tls'@'%1' IDENTIFIED BY 'Tls-4711'").arg(host)));
        ASSERT_TRUE(bank.exec(QStringLiteral("GRANT ALL ON `%1`.* TO 'tk_tls'@'%2'").arg(bank.name(), host)));
    }
    QFile port(QFileInfo(server.Socket()).path() + "/port");
    ASSERT_TRUE(port.open(QIODevice::ReadOnly));
    DB_Connect(1, 0, QString());  // close
    // The address must be numeric: the client library takes "localhost" as the Unix socket, and
    // the plain login would then be accepted.
    haupt->zDatabase = "127.0.0.1:" + QString::fromLatin1(port.readAll().trimmed());
    haupt->zBankname = bank.name();
    haupt->zBenutzer = "tk_tls";
    haupt->zPasswort = "Tls-4711";
    svc.clear();
    EXPECT_FALSE(DB_Connect(1, 0, QString()));
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().contains(
        "Grund: Der Datenbankserver nimmt diese Anmeldung nur über eine verschlüsselte Verbindung an. Bitte schalten "
        "Sie die Verschlüsselung ein: „Encrypted: Aktiv“"))
        << svc.lastMessage().toStdString();
    // a wrong password stays a wrong password
    haupt->zPasswort = "falsch";
    svc.clear();
    // Still unencrypted, so the box has to tell the two refusals apart although the server answers
    // both alike.
    EXPECT_FALSE(DB_Connect(1, 0, QString()));
    EXPECT_TRUE(svc.lastMessage().contains("Grund: Der Datenbankserver hat Benutzer oder Passwort abgelehnt."))
        << svc.lastMessage().toStdString();
    haupt->zPasswort = "Tls-4711";
    haupt->oEncrypted = true;
    EXPECT_TRUE(DB_Connect(1, 0, QString())) << haupt->bank.LastError().toStdString();
    // Closes the session while this test's server still exists; it goes out of scope before the
    // fixture is torn down.
    DB_Connect(1, 0, QString());
}

// Modes 0, 5 and 7 pass on the open main connection without a reconnect; mode 1 looks at bankB.
TEST_F(ConnectTest, GuardModes) {
    EXPECT_TRUE(DB_ConnectPruefen(0));
    EXPECT_EQ(haupt->connects, 0);
    EXPECT_TRUE(DB_ConnectPruefen(5));
    EXPECT_TRUE(DB_ConnectPruefen(7));
    // The second connection is never reconnected here; its box comes even with a red panel.
    haupt->frm1_panDBank->setColor(255);
    // Set only because the box quotes this name; bankB is not opened.
    haupt->bankB.Database = "geraete";
    EXPECT_FALSE(DB_ConnectPruefen(1));
    EXPECT_EQ(svc.lastMessage(), "Datenbankanbindung nicht erfolgreich!?\r\r=> geraete");
    haupt->bank.Close();
    // Unlike mode 0, mode 5 just reports the closed connection: connects stays at 0.
    EXPECT_FALSE(DB_ConnectPruefen(5));
    EXPECT_EQ(haupt->connects, 0);
}

TEST_F(ConnectTest, ResetClicksTheButtonTwice) {
    // Wires the button to the connect command, so that every click toggles the connection and
    // counts in connects.
    haupt->frm1_btn1_dbConnect->OnClick = [this](QObject*) { haupt->ConnectCommand(); };
    EXPECT_TRUE(common::DB_ConnectReset(1, haupt->frm1_btn1_dbConnect));
    EXPECT_TRUE(haupt->bank.Connected());
    EXPECT_EQ(haupt->connects, 2);
    EXPECT_EQ(haupt->frm1_btn1_dbConnect->Tag, 1);
    EXPECT_TRUE(statusHat("\tDatenbank getrennt => "));

    haupt->bank.Close();
    // Two clicks return to the starting state: from closed they open and close again. The result
    // is true all the same, so it does not tell whether a connection is open.
    EXPECT_TRUE(common::DB_ConnectReset(1, haupt->frm1_btn1_dbConnect));
    EXPECT_FALSE(haupt->bank.Connected());
}

// A connection the server ends mid-run (a restart looks the same to the
// client): a read goes through on the new connection unnoticed; a command
// fails with the usual messages and the reason, and the next one works
// without the connect command.
TEST_F(ConnectTest, ReconnectsAfterTheServerKilledTheConnection) {
    ASSERT_TRUE(db->exec("CREATE TABLE IF NOT EXISTS zwei (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, a TEXT)"));
    ASSERT_TRUE(db->exec("DELETE FROM zwei"));
    ASSERT_TRUE(db->exec("INSERT INTO zwei (a) VALUES ('da')"));
    const QString sql = QStringLiteral("SELECT a FROM zwei");

    // The read comes first and leaves the row as "da"; the command round then changes it to "neu".
    for (bool befehl : {false, true}) {
        SCOPED_TRACE(befehl ? "command" : "read");
        // The server's id of this session: db uses it to kill the session, and a different id
        // afterwards proves a new connection.
        const auto id = haupt->bank.ThreadId();
        ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(id)));
        svc.clear();
        const int vorher = haupt->connects;
        if (befehl) {
            // A read can be repeated unseen, a change cannot, so the first UPDATE has to fail
            // openly and leave "da" in the row.
            EXPECT_FALSE(common::DB_TabelleFunktionen(1, "zwei", "UPDATE zwei SET a = 'neu'", haupt->frm1_rtf1_Status));
            EXPECT_TRUE(statusHat("\tTabellenfunktion Fehler => zwei"));
            EXPECT_TRUE(statusHat("Die Verbindung zur Datenbank war unterbrochen und wurde neu aufgebaut."));
            EXPECT_EQ(svc.last("MessageBox")->caption, "FunktionDatenbank::DB_TabelleFunktionen");
            EXPECT_EQ(db->value("SELECT a FROM zwei"), "da");
            EXPECT_TRUE(common::DB_TabelleFunktionen(1, "zwei", "UPDATE zwei SET a = 'neu'", haupt->frm1_rtf1_Status));
            EXPECT_EQ(db->value("SELECT a FROM zwei"), "neu");
        } else {
            EXPECT_EQ(common::DB_TabelleLesen(5, 0, sql, "|", nullptr), "|da|");
            EXPECT_EQ(svc.count("MessageBox"), 0);
        }
        EXPECT_TRUE(haupt->bank.Connected());
        EXPECT_NE(haupt->bank.ThreadId(), id);
        // The connection was reopened below the connect command, so its counter must not have
        // moved.
        EXPECT_EQ(haupt->connects, vorher);
    }
}

}  // namespace
