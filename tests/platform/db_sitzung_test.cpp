// A server set up as older installations are: it ignores the character set the
// client asks for (skip-character-set-client-handshake with latin1, or an
// init_connect 'SET NAMES latin1' for users without SUPER) and holds a global
// sql_mode of ANSI_QUOTES, NO_BACKSLASH_ESCAPES, PAD_CHAR_TO_FULL_LENGTH and
// ONLY_FULL_GROUP_BY. The set-up script loads the sample and creates the program
// user there, and every connection, opened or opened again, speaks utf8mb4 in a
// strict session of its own, so umlauts, '€', quotes and backslashes are stored
// and read back byte for byte.
#include "common/db_fehlerlage.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "tests/support/eigener_server.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>

using tk::test::EigenerServer;
using tk::test::TestDatabase;
using vcl::TSQLConnection;
using vcl::TSQLQuery;

namespace {

const QString kOptionen = QStringLiteral(
    "--character-set-server=latin1 --collation-server=latin1_swedish_ci --skip-character-set-client-handshake "
    "--sql-mode=ANSI_QUOTES,NO_BACKSLASH_ESCAPES,PAD_CHAR_TO_FULL_LENGTH,ONLY_FULL_GROUP_BY");

QString Wert(TSQLConnection& c, const QString& sql) {
    TSQLQuery q(&c);
    q.setSQL(sql);
    EXPECT_TRUE(q.Open()) << sql.toStdString() << ": " << q.LastError().toStdString();
    return q.Eof() ? QString() : q.Field(0);
}

QString Sitzung(TSQLConnection& c) {
    return Wert(c, QStringLiteral("SELECT CONCAT_WS('/', @@character_set_client, @@character_set_connection, "
                                  "IFNULL(@@character_set_results, 'NULL'), @@sql_mode)"));
}

class DbSitzung : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!EigenerServer::Installiert()) return;
        server = new EigenerServer(kOptionen, true);
        if (server->Skript(QStringLiteral("start"))) db = new TestDatabase(QStringLiteral("sitzung"), server->Socket());
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
        ASSERT_TRUE(db && db->ready()) << (db ? db->problem().toStdString() : "the server did not start");
    }
    // root on the server's socket, or `nutzer` with `passwort`
    std::unique_ptr<TSQLConnection> verbinden(const QString& nutzer = {}, const QString& passwort = {},
                                              const QString& bank = {}) {
        auto c = db->newConnection();
        c->Unicode = true;
        if (!nutzer.isEmpty()) {
            c->UserName = nutzer;
            c->Password = passwort;
        }
        if (!bank.isEmpty()) c->Database = bank;
        EXPECT_TRUE(c->Open()) << c->LastError().toStdString();
        return c;
    }

    static inline EigenerServer* server = nullptr;
    static inline TestDatabase* db = nullptr;
};

const QString kUtf8Sitzung = QStringLiteral("utf8mb4/utf8mb4/NULL/STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION");

// The script's own sessions: the selection texts hold their line breaks, not a
// backslash and an "r"; the device sample is loaded; the program user logs in.
TEST_F(DbSitzung, TheSetUpLoadsTheSamplesAndCreatesTheProgramUser) {
    auto c = verbinden(QStringLiteral("Kunde"), QStringLiteral("7777"), QStringLiteral("tavrin_kortavel_4"));
    ASSERT_TRUE(c->Connected());
    EXPECT_EQ(Wert(*c, "SELECT COUNT(*) FROM auswahltexte WHERE LOCATE(0x5C72, CAST(`02_Inhalt` AS BINARY)) > 0"), "0");
    EXPECT_NE(Wert(*c, "SELECT COUNT(*) FROM auswahltexte WHERE LOCATE(0x0D, CAST(`02_Inhalt` AS BINARY)) > 0"), "0");
    EXPECT_NE(Wert(*c, "SELECT COUNT(*) FROM auftraege"), "0");
    EXPECT_NE(Wert(*c, "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'tavrin_quendra_5'"), "0");
    EXPECT_NE(Wert(*c, "SELECT SUM(TABLE_ROWS) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'tavrin_quendra_5'"),
              "0");
    EXPECT_EQ(Sitzung(*c), kUtf8Sitzung);
}

// Root (whom no init_connect touches) and a user without SUPER (whom the
// server's init_connect sets to latin1): the session speaks utf8mb4 and is
// strict, also after the server dropped the connection and it was opened again,
// and every value goes to a latin1 and a utf8mb4 column and back byte for byte.
// The password changed while the program runs: the server refuses the reopen
// after a lost connection. That is told as the server's refusal, not as a server
// out of reach, both for the statement that met the loss and for the next one;
// with the password back the next statement opens the connection again.
TEST_F(DbSitzung, AReopenTheServerRefusesIsToldWithItsReason) {
    ASSERT_TRUE(db->exec("CREATE USER IF NOT EXISTS 'umgestellt'@'localhost' IDENTIFIED BY 'alt-1'"));
    ASSERT_TRUE(db->exec("GRANT SELECT ON `" + db->name() + "`.* TO 'umgestellt'@'localhost'"));
    auto c = verbinden(QStringLiteral("umgestellt"), QStringLiteral("alt-1"), db->name());
    ASSERT_TRUE(c->Connected());
    ASSERT_TRUE(db->exec("ALTER USER 'umgestellt'@'localhost' IDENTIFIED BY 'neu-2'"));
    ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(c->ThreadId())));
    for (const char* versuch : {"the statement that met the loss", "the next statement"}) {
        SCOPED_TRACE(versuch);
        EXPECT_FALSE(c->Execute(QStringLiteral("SELECT 1")));
        const QString fehler = c->LastError();
        EXPECT_TRUE(fehler.startsWith(vcl::TSQLConnection::LostNotReopenedText())) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(vcl::TSQLConnection::ReopenRefusedText())) << fehler.toStdString();
        EXPECT_EQ(common::db::FehlerlageVon(c->LastErrorNumber(), fehler), common::db::Fehlerlage::Sonstige);
        EXPECT_TRUE(common::db::ServerGrund(c->LastErrorNumber(), fehler)
                        .startsWith("Der Datenbankserver hat Benutzer oder Passwort abgelehnt.\r"))
            << common::db::ServerGrund(c->LastErrorNumber(), fehler).toStdString();
        EXPECT_TRUE(common::db::Dauerhaft(c->LastErrorNumber(), fehler));
        EXPECT_FALSE(fehler.contains("alt-1"));
    }
    ASSERT_TRUE(db->exec("ALTER USER 'umgestellt'@'localhost' IDENTIFIED BY 'alt-1'"));
    EXPECT_TRUE(c->Execute(QStringLiteral("SELECT 1"))) << c->LastError().toStdString();
}

TEST_F(DbSitzung, EveryConnectionSetsItsOwnSessionAndKeepsEveryByte) {
    ASSERT_TRUE(db->exec("SET GLOBAL init_connect = 'SET NAMES latin1'"));
    ASSERT_TRUE(db->exec("CREATE USER IF NOT EXISTS 'schlicht'@'localhost' IDENTIFIED BY 'geheim1'"));
    ASSERT_TRUE(db->exec("GRANT SELECT, INSERT, UPDATE, DELETE ON `" + db->name() + "`.* TO 'schlicht'@'localhost'"));
    ASSERT_TRUE(db->exec("CREATE TABLE werte (id INT PRIMARY KEY, l1 VARCHAR(40) CHARACTER SET latin1, "
                         "u8 VARCHAR(40) CHARACTER SET utf8mb4, k CHAR(10) CHARACTER SET latin1)"));
    const QString wert = QStringLiteral("Fax ä€ß \"x\" O'Neill C:\\Daten\\r");
    // the stored bytes of `wert` in latin1 (Windows-1252) and in UTF-8
    const QString l1Hex = QStringLiteral("46617820E480DF20227822204F274E65696C6C20433A5C446174656E5C72");
    const QString u8Hex = QString::fromLatin1(wert.toUtf8().toHex().toUpper());

    int id = 0;
    for (const QString& nutzer : {QString(), QStringLiteral("schlicht")}) {
        SCOPED_TRACE(nutzer.toStdString());
        auto c = verbinden(nutzer, QStringLiteral("geheim1"), db->name());
        ASSERT_TRUE(c->Connected());
        for (bool neuGeoeffnet : {false, true}) {
            SCOPED_TRACE(neuGeoeffnet);
            if (neuGeoeffnet) {
                // the server ends the connection; the next statement opens it again
                ASSERT_TRUE(db->exec(QStringLiteral("KILL %1").arg(c->ThreadId())));
                Sitzung(*c);
            }
            EXPECT_EQ(Sitzung(*c), kUtf8Sitzung);
            ++id;
            ASSERT_TRUE(c->Execute(QStringLiteral("INSERT INTO werte VALUES (%1, %2, %2, 'ab')")
                                       .arg(id)
                                       .arg(vcl::SqlValue(c.get(), wert))))
                << c->LastError().toStdString();
            EXPECT_EQ(db->value(QStringLiteral("SELECT CONCAT_WS('|', HEX(l1), HEX(u8)) FROM werte WHERE id = %1").arg(id)),
                      l1Hex + u'|' + u8Hex);
            TSQLQuery q(c.get());
            q.setSQL(QStringLiteral("SELECT l1, u8, k FROM werte WHERE id = %1").arg(id));
            ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
            EXPECT_EQ(q.Field(0), wert);
            EXPECT_EQ(q.Field(1), wert);
            EXPECT_EQ(q.Field(2), "ab");  // without the padding of the global mode
        }
    }
    db->exec("SET GLOBAL init_connect = ''");
    db->exec("DROP USER IF EXISTS 'schlicht'@'localhost'");
}

}  // namespace
