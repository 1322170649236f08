// Columns in the multi-byte character sets of East Asia read exactly as the
// server itself converts them (CONVERT(... USING utf8mb4)), every character of
// each set: where a codec of the same name differs (the sjis backslash, the euro
// sign of euckr, eucjpms as a whole), the server's reading counts.
#include "platform/db.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using tk::test::TestDatabase;
using vcl::TSQLQuery;

namespace {

class DbMehrbyte : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QStringLiteral("platform_mehrbyte")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override { TK_REQUIRE_TEST_DB(db); }
    static inline TestDatabase* db = nullptr;
};

// The bytes of every pair from 0x81 on (and of every 0x8F triple), in a row:
// the server keeps what it reads as characters, the rest as '?'.
QByteArray AlleFolgen(bool dreier) {
    QByteArray out;
    for (int a = 0x81; a <= 0xFE; ++a)
        for (int b = 0x40; b <= 0xFE; ++b) out += char(a), out += char(b), out += ' ';
    if (dreier)
        for (int b = 0xA1; b <= 0xFE; ++b)
            for (int c = 0xA1; c <= 0xFE; ++c) out += '\x8F', out += char(b), out += char(c), out += ' ';
    return out;
}

TEST_F(DbMehrbyte, EveryCharacterReadsAsTheServerConvertsIt) {
    auto c = db->newConnection();
    c->Unicode = true;
    ASSERT_TRUE(c->Open()) << c->LastError().toStdString();
    // a lax session of its own stores what cannot be read as '?'
    auto lax = db->newConnection();
    ASSERT_TRUE(lax->Open()) << lax->LastError().toStdString();
    ASSERT_TRUE(lax->Execute("SET SESSION sql_mode = ''"));
    const QByteArray ascii = "A\\~ 0x5C=\\ \x7E";
    for (const char* name : {"sjis", "cp932", "ujis", "eucjpms", "euckr", "big5", "gbk", "gb2312"}) {
        const QString cs = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        const QString tabelle = "mb_" + cs;
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS " + tabelle));
        ASSERT_TRUE(db->exec("CREATE TABLE " + tabelle + " (id INT PRIMARY KEY, v MEDIUMTEXT CHARACTER SET " + cs + ")"));
        const bool dreier = cs == "ujis" || cs == "eucjpms";
        for (const auto& [id, bytes] : {std::pair{1, ascii}, std::pair{2, AlleFolgen(dreier)},
                                        std::pair{3, QByteArray("\xA2\xE6 \x81\x5F \xC6\xE7 \x8F\xA2\xAF \x5C")}}) {
            ASSERT_TRUE(lax->Execute(QStringLiteral("INSERT INTO %1 VALUES (%2, CONVERT(X'%3' USING %4))")
                                         .arg(tabelle)
                                         .arg(id)
                                         .arg(QString::fromLatin1(bytes.toHex()), cs)))
                << lax->LastError().toStdString();
        }
        TSQLQuery q(c.get());
        q.setSQL("SELECT v, HEX(CONVERT(v USING utf8mb4)) FROM " + tabelle + " ORDER BY id");
        ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
        for (; !q.Eof(); q.Next()) {
            const QString server = QString::fromUtf8(QByteArray::fromHex(q.Field(1).toLatin1()));
            const QString gelesen = q.Field(0);
            ASSERT_FALSE(server.isEmpty());
            if (gelesen == server) continue;
            qsizetype k = 0;
            while (k < gelesen.size() && k < server.size() && gelesen[k] == server[k]) ++k;
            ADD_FAILURE() << "row " << q.RecNo() + 1 << ": first difference at character " << k << ": read \""
                          << gelesen.mid(k, 8).toStdString() << "\", the server says \"" << server.mid(k, 8).toStdString()
                          << "\"";
        }
    }
}

// One figure of the connection's own session.
qint64 SitzungsWert(vcl::TSQLConnection& c, const char* name) {
    TSQLQuery q(&c);
    q.setSQL(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QString::fromLatin1(name)));
    return q.Open() && !q.Eof() ? q.Field(1).toLongLong() : -1;
}

// A set's table (more than a megabyte each way for a multi-byte set) is asked
// for once in the program's run: the next connection reads such a column
// without it. A stream that meets a set first runs its statement once.
TEST_F(DbMehrbyte, ASetsTableIsAskedForOnceAndAStreamRunsItsStatementOnce) {
    ASSERT_TRUE(db->exec("CREATE TABLE mb_einmal (id INT PRIMARY KEY, v VARCHAR(20) CHARACTER SET big5)"));
    ASSERT_TRUE(db->exec("INSERT INTO mb_einmal VALUES (1, CONVERT(X'A4A4A4E5' USING big5)), (2, 'ab')"));
    const QStringList erwartet{QString::fromUtf8("中文"), QStringLiteral("ab")};

    auto erste = db->newConnection();
    erste->Unicode = true;
    ASSERT_TRUE(erste->Open()) << erste->LastError().toStdString();
    const qint64 abfragenVorher = SitzungsWert(*erste, "Com_select");
    {
        TSQLQuery q(erste.get());
        q.setSQL(QStringLiteral("SELECT v FROM mb_einmal ORDER BY id"));
        ASSERT_TRUE(q.OpenStreaming()) << q.LastError().toStdString();
        QStringList gelesen;
        for (; !q.Eof(); q.Next()) gelesen << q.Field(0);
        EXPECT_EQ(gelesen, erwartet);
    }
    EXPECT_EQ(SitzungsWert(*erste, "Com_select") - abfragenVorher, 1) << "the stream's statement ran more than once";

    auto zweite = db->newConnection();
    zweite->Unicode = true;
    ASSERT_TRUE(zweite->Open()) << zweite->LastError().toStdString();
    const qint64 bytesVorher = SitzungsWert(*zweite, "Bytes_received");
    {
        TSQLQuery q(zweite.get());
        q.setSQL(QStringLiteral("SELECT v FROM mb_einmal ORDER BY id"));
        ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
        QStringList gelesen;
        for (; !q.Eof(); q.Next()) gelesen << q.Field(0);
        EXPECT_EQ(gelesen, erwartet);
    }
    EXPECT_LT(SitzungsWert(*zweite, "Bytes_received") - bytesVorher, 10000) << "the set's table was sent again";
}

}  // namespace
