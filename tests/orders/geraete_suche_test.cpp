// The device search of the device-inventory link on the device database built
// from db/geraete.sql and its sample: wildcards and quotes in the term match
// literally, the column comes from the known list, area 0 searches every column.
#include <gtest/gtest.h>

#include "orders/reports/geraetefenster_suche.h"
#include "platform/db.h"
#include "tests/support/test_database.h"

namespace {

using kortavel::GeraeteSpalten;
using kortavel::GeraeteSucheSql;

class GeraeteSuche : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = new tk::test::TestDatabase("geraete_suche");
        if (db->ready()) {
            db->execFile(QStringLiteral(TK_SOURCE_DIR "/db/geraete.sql"));
            db->execFile(QStringLiteral(TK_SOURCE_DIR "/db/geraete_beispiel.sql"));
        }
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override { TK_REQUIRE_TEST_DB(db); }

    // The column names of `geraete` after its first, as the link reads them.
    QStringList Spalten() {
        vcl::TSQLQuery q(db->connection());
        q.setSQL("SELECT * FROM geraete LIMIT 0");
        EXPECT_TRUE(q.Open()) << q.LastError().toStdString();
        QString rec = "|";
        for (int i = 1; i < q.FieldCount(); ++i) rec += q.FieldName(i) + "|";
        return GeraeteSpalten(rec);
    }
    // Device names (field 1) the statement finds, in table order.
    QStringList Treffer(const QString& sql) {
        QStringList out;
        for (const QString& r : db->rows(sql)) out << r.split('|').value(2);
        return out;
    }
    static inline tk::test::TestDatabase* db = nullptr;
};

TEST_F(GeraeteSuche, TermMatchesLiterally) {
    const QStringList spalten = Spalten();
    ASSERT_EQ(spalten.size(), 61);
    ASSERT_EQ(spalten[0], "01_Geraetename");
    const struct {
        int bereich;
        const char* begriff;
        bool ueberall;
        QStringList erwartet;
    } faelle[] = {
        {1, "100%", true, {"Kopierer 100% Farbe"}},
        {1, "%", true, {"Kopierer 100% Farbe"}},            // a percent sign is no wildcard
        {2, "_", true, {"Kopierer 100% Farbe"}},             // nor is an underscore (only its field 2 has one)
        {1, "O'Neill", true, {"Beamer Hörsaal O'Neill"}},    // a quote stays inside the literal
        {3, "IT-07181", false, {"Etagendrucker 2.OG"}},      // exact match
        {3, "IT-0718", false, {}},                           // exact: no partial hit
        {1, "x' OR '1'='1", true, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.begriff);
        const QString sql = GeraeteSucheSql(db->connection(), spalten, f.bereich, QString::fromUtf8(f.begriff), f.ueberall);
        ASSERT_FALSE(sql.isEmpty());
        QStringList namen;
        for (const QString& n : Treffer(sql)) namen << n;
        QStringList erwartet;
        for (const QString& e : f.erwartet) erwartet << e;
        EXPECT_EQ(namen, erwartet) << sql.toStdString();
    }
}

// Over the link's utf8mb4 connection a term the latin1 column cannot hold finds nothing:
// neither the stored '?' nor a refused statement (1267, illegal mix of collations).
TEST_F(GeraeteSuche, ATermTheColumnCannotHoldFindsNothing) {
    const QStringList spalten = Spalten();
    auto c = db->newConnection();
    c->Unicode = true;
    ASSERT_TRUE(c->Open());
    ASSERT_TRUE(db->exec("UPDATE geraete SET `01_Geraetename` = 'Drucker?Test' WHERE `01_Geraetename` = 'Kopierer 100% Farbe'"));
    const auto treffer = [&](const QString& begriff) {
        vcl::TSQLQuery q(c.get());
        q.setSQL(GeraeteSucheSql(c.get(), spalten, 1, begriff, true));
        EXPECT_TRUE(q.Open()) << q.LastError().toStdString();
        QStringList namen;
        for (; q.Active() && !q.Eof(); q.Next()) namen << q.Field(1);
        return namen;
    };
    EXPECT_EQ(treffer(QString::fromUtf8("Druckerł")), QStringList());
    EXPECT_EQ(treffer("Drucker?"), QStringList{"Drucker?Test"});
    EXPECT_EQ(treffer(QString::fromUtf8("Hörsaal")), QStringList{QString::fromUtf8("Beamer Hörsaal O'Neill")});
}

TEST_F(GeraeteSuche, AreaZeroSearchesEveryColumnAndUnknownAreasAreRefused) {
    const QStringList spalten = Spalten();
    // "Flur 2. OG" stands only in field 2 and field 11 of the printer
    EXPECT_EQ(Treffer(GeraeteSucheSql(db->connection(), spalten, 0, "Flur 2. OG", true)),
              QStringList{"Etagendrucker 2.OG"});
    EXPECT_EQ(Treffer(GeraeteSucheSql(db->connection(), spalten, 0, "IT-38469", false)),
              QStringList{"Monitor Büro 3.10"});
    EXPECT_TRUE(GeraeteSucheSql(db->connection(), spalten, 62, "x", true).isEmpty());
    EXPECT_TRUE(GeraeteSucheSql(db->connection(), spalten, -1, "x", true).isEmpty());
    EXPECT_TRUE(GeraeteSucheSql(db->connection(), {}, 0, "x", true).isEmpty());
}

}  // namespace
