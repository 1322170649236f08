// A typed character the column's set cannot hold is named, never dropped: the
// value is built of the set's bytes character by character, and a character
// that has no bytes there (an invisible U+FEFF, half of a surrogate pair) would
// otherwise leave nothing behind and the rest be written as if it were whole.
#include "platform/db.h"
#include "platform/spaltenbytes.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using tk::test::TestDatabase;

namespace {

class SpaltenBytes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QStringLiteral("platform_spaltenbytes")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override { TK_REQUIRE_TEST_DB(db); }
    static inline TestDatabase* db = nullptr;
};

TEST_F(SpaltenBytes, ACharacterTheSetLacksIsNamedNeverDropped) {
    auto c = db->newConnection();
    c->Unicode = true;
    ASSERT_TRUE(c->Open()) << c->LastError().toStdString();
    const QByteArray gespeichert("A");
    for (const char* satz : {"sjis", "big5", "cp932", "latin2"}) {
        // a value of the set read once: the connection learns the set's table
        vcl::TSQLQuery q(c.get());
        q.setSQL(QStringLiteral("SELECT CONVERT(_utf8mb4'A' USING %1)").arg(QString::fromLatin1(satz)));
        ASSERT_TRUE(q.Open() && q.Field(0) == "A") << satz;
        q.Close();
        for (const QChar z : {QChar(0xFEFF), QChar(0xD800)}) {
            SCOPED_TRACE(std::string(satz) + " " + QString::number(z.unicode(), 16).toStdString());
            const QString text = QStringLiteral("A") + z;
            const QList<int> herkunft{0, -1};
            // typed after the stored A (with its trail, without), and looked up as a key
            for (const auto& b : {vcl::SpaltenBytesBilden(*c, satz, &gespeichert, text, false, &herkunft),
                                  vcl::SpaltenBytesBilden(*c, satz, &gespeichert, text),
                                  vcl::SpaltenBytesBilden(*c, satz, nullptr, text, true)}) {
                ASSERT_TRUE(b.has_value());
                EXPECT_EQ(b->fremd, QString(z));
                EXPECT_TRUE(b->bytes.isEmpty()) << b->bytes.toHex().toStdString();
            }
        }
    }
}

}  // namespace
