// A connection that speaks UTF-8 beside the latin1 one: every character of a
// utf8mb4 table arrives whole, a latin1 table's bytes (the markers 143/144 and
// the code page's undefined bytes among them) go back unchanged, and a
// character a latin1 column cannot hold is refused, never stored as '?'.
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/dbbulk.h"
#include "platform/sqltext.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

using tk::test::TestDatabase;
using vcl::TSQLConnection;
using vcl::TSQLQuery;

namespace {

class DbUnicode : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QStringLiteral("platform_unicode")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS u8, l1"));
        ASSERT_TRUE(db->exec("CREATE TABLE u8 (id INT PRIMARY KEY, a VARCHAR(40), b VARCHAR(40)) CHARACTER SET utf8mb4"));
        ASSERT_TRUE(db->exec("CREATE TABLE l1 (id INT PRIMARY KEY, a VARCHAR(40), b VARCHAR(40)) CHARACTER SET latin1"));
        // written as bytes, so the test does not lean on the layer it checks
        ASSERT_TRUE(db->exec("INSERT INTO u8 VALUES (1, CONVERT(UNHEX('C581756B61737A') USING utf8mb4), "
                             "CONVERT(UNHEX('5279C5AB696368692053616B616D6F746F2028E59D82E69CACE9BE8DE4B8802920F09F8EB9') "
                             "USING utf8mb4))"));
        ASSERT_TRUE(db->exec("INSERT INTO l1 VALUES (1, UNHEX('C4D6DCE4F6FC80'), UNHEX('618F62906381A6'))"));
    }
    std::unique_ptr<TSQLConnection> verbinden(bool unicode) {
        auto c = db->newConnection();
        c->Unicode = unicode;
        EXPECT_TRUE(c->Open()) << c->LastError().toStdString();
        return c;
    }
    static QString hex(TSQLConnection* c, const QString& tabelle) {
        TSQLQuery q(c);
        q.setSQL("SELECT HEX(a), HEX(b) FROM " + tabelle + " WHERE id=1");
        EXPECT_TRUE(q.Open()) << q.LastError().toStdString();
        return q.Field(0) + u'|' + q.Field(1);
    }

    static TestDatabase* db;
};
TestDatabase* DbUnicode::db = nullptr;

const QString kLukasz = QStringLiteral("Łukasz");
const QString kRyuichi = QStringLiteral("Ryūichi Sakamoto (坂本龍一) ") + QString::fromUcs4(U"\U0001F3B9");
const QString kUmlaute = QStringLiteral("ÄÖÜäöü€");
const QString kMarker = vcl::fromAnsi(QByteArray("a\x8F" "b\x90" "c\x81\xA6", 7));

TEST_F(DbUnicode, ReadsEveryCharacterAndWritesOneColumnLeavingTheOthersByteForByte) {
    auto c = verbinden(true);
    EXPECT_TRUE(c->IsUnicode());
    struct Fall {
        QString tabelle, a, b;
    };
    for (const Fall& f : {Fall{"u8", kLukasz, kRyuichi}, Fall{"l1", kUmlaute, kMarker}}) {
        SCOPED_TRACE(f.tabelle.toStdString());
        const QString vorher = hex(c.get(), f.tabelle);
        TSQLQuery q(c.get());
        q.setSQL("SELECT a, b FROM " + f.tabelle + " WHERE id=1");
        ASSERT_TRUE(q.Open());
        EXPECT_EQ(q.Field(0), f.a);
        EXPECT_EQ(q.Field(1), f.b);
        EXPECT_EQ(q.FieldInfo(1).Size, 40);  // characters, whatever the bytes per character

        // both values written back as read, one of them changed
        const QString sql = "UPDATE " + f.tabelle + " SET a=" + vcl::SqlValue(c.get(), q.Field(0) + "x") +
                            ", b=" + vcl::SqlValue(c.get(), q.Field(1)) + " WHERE id=1";
        ASSERT_TRUE(c->Execute(sql)) << c->LastError().toStdString();
        const QString nachher = hex(c.get(), f.tabelle);
        EXPECT_EQ(nachher.section(u'|', 1), vorher.section(u'|', 1));
        EXPECT_EQ(nachher.section(u'|', 0, 0), vorher.section(u'|', 0, 0) + "78");
    }
}

TEST_F(DbUnicode, ALatin1ColumnRefusesWhatItCannotHold) {
    auto c = verbinden(true);
    const QString vorher = hex(c.get(), "l1");
    for (const QString& wert : {kLukasz, QStringLiteral("Kundendienst→Nord")}) {
        SCOPED_TRACE(wert.toStdString());
        EXPECT_FALSE(c->Execute("UPDATE l1 SET a=" + vcl::SqlValue(c.get(), wert) + " WHERE id=1"));
        EXPECT_EQ(c->LastErrorNumber(), 1366u) << c->LastError().toStdString();
    }
    EXPECT_EQ(hex(c.get(), "l1"), vorher);
    // the utf8mb4 table takes them
    ASSERT_TRUE(c->Execute("UPDATE u8 SET a=" + vcl::SqlValue(c.get(), "Kundendienst→Nord") + " WHERE id=1"));
    EXPECT_EQ(db->value("SELECT HEX(a) FROM u8 WHERE id=1"), "4B756E64656E6469656E7374E286924E6F7264");
}

TEST_F(DbUnicode, TheLatin1ConnectionStaysAsItWas) {
    auto c = verbinden(false);
    EXPECT_FALSE(c->IsUnicode());
    TSQLQuery q(c.get());
    q.setSQL("SELECT a, b, @@character_set_client FROM l1 WHERE id=1");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldBytes(1), QByteArrayView("a\x8F" "b\x90" "c\x81\xA6", 7));
    EXPECT_EQ(q.Field(1), kMarker);
    EXPECT_EQ(q.Field(2), "latin1");
    auto u = verbinden(true);
    TSQLQuery uq(u.get());
    uq.setSQL("SELECT @@character_set_client, @@character_set_connection, @@character_set_results");
    ASSERT_TRUE(uq.Open());
    // statements in utf8mb4, rows as stored: no conversion on the server
    EXPECT_EQ(uq.Field(0) + u'|' + uq.Field(1), "utf8mb4|utf8mb4");
    EXPECT_TRUE(uq.IsNull(2));
}

// A password with characters beyond ASCII set from a latin1 session logs in on
// either connection: both send its Windows-1252 bytes.
TEST_F(DbUnicode, OnePasswordLogsInOnEitherConnection) {
    const QString nutzer = QStringLiteral("tk_uni_%1").arg(QCoreApplication::applicationPid());
    const QString passwort = QStringLiteral("Pässwört€7");
    ASSERT_TRUE(db->exec("CREATE USER IF NOT EXISTS '" + nutzer + "'@'%' IDENTIFIED BY " +
                         vcl::SqlValue(db->connection(), passwort)));
    db->exec("CREATE USER IF NOT EXISTS '" + nutzer + "'@'localhost' IDENTIFIED BY " +
             vcl::SqlValue(db->connection(), passwort));
    for (bool unicode : {false, true}) {
        auto c = db->newConnection();
        c->Unicode = unicode;
        c->UserName = nutzer;
        c->Password = passwort;
        c->Database.clear();
        EXPECT_TRUE(c->Open()) << unicode << ": " << c->LastError().toStdString();
    }
    db->exec("DROP USER IF EXISTS '" + nutzer + "'@'%'");
    db->exec("DROP USER IF EXISTS '" + nutzer + "'@'localhost'");
}

// The import's rows come as Windows-1252 bytes; a connection that speaks UTF-8
// must store the same characters, in a latin1 and in a utf8mb4 table. There a
// bare `?` would take the bytes for UTF-8: the statement is refused.
TEST_F(DbUnicode, BulkValuesAreWindows1252OnEitherConnection) {
    for (bool unicode : {false, true}) {
        SCOPED_TRACE(unicode);
        auto c = verbinden(unicode);
        if (!vcl::TSQLBulkInsert::Supported(c.get())) GTEST_SKIP() << "server without array binding";
        for (const QString& tabelle : {QStringLiteral("u8"), QStringLiteral("l1")}) {
            ASSERT_TRUE(c->Execute("DELETE FROM " + tabelle + " WHERE id > 1"));
            vcl::TSQLBulkInsert bulk(c.get());
            EXPECT_EQ(bulk.Prepare("INSERT INTO " + tabelle + " (id, a, b) VALUES (?,?,?)"), !unicode);
            const QString wert = bulk.Placeholder();
            ASSERT_TRUE(bulk.Prepare("INSERT INTO " + tabelle + " (id, a, b) VALUES (" + wert + "," + wert + "," +
                                     wert + ")"))
                << c->LastError().toStdString();
            const QByteArray marker("a\x8F" "b\x90" "c\x81\xA6", 7), umlaute = vcl::toAnsi(kUmlaute);
            const QByteArrayView werte[] = {"2", umlaute, marker, "3", "plain", ""};
            ASSERT_TRUE(bulk.Execute(werte, 2)) << c->LastError().toStdString();
            const QStringList zeilen = db->rows("SELECT a, b FROM " + tabelle + " WHERE id > 1 ORDER BY id");
            EXPECT_EQ(zeilen, QStringList({"|" + kUmlaute + "|" + kMarker + "|", QStringLiteral("|plain||")}))
                << tabelle.toStdString();
        }
    }
}

}  // namespace
