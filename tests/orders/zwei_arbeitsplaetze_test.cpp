// Two workstations as two processes, each with its own connection and computer
// name, entering new orders in the same seconds on the real clock: every order
// is stored under a number of its own, none is refused or overwritten, and no
// lock is left behind.
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include "tests/support/order_schema_suite.h"

namespace {

using tk::test::TestDatabase;

class ZweiArbeitsplaetze : public tk::test::OrderSchemaSuite<ZweiArbeitsplaetze, ::testing::Test> {
public:
    static constexpr const char* kDatenbank = "zweiplaetze";

protected:
    void SetUp() override { TK_REQUIRE_TEST_DB(db); }
};

TEST_F(ZweiArbeitsplaetze, NewOrdersInTheSameSecondsAreAllStoredOnce) {
    constexpr int kAuftraege = 150;
    ASSERT_TRUE(db->exec("DELETE FROM auftraege"));
    struct Platz {
        QString computer, prefix;
        QProcess prozess;
    } plaetze[2];
    plaetze[0].computer = "pc-a";
    plaetze[0].prefix = "A-";
    plaetze[1].computer = "pc-b";
    plaetze[1].prefix = "B-";
    for (Platz& p : plaetze)
        p.prozess.start(TK_AUFTRAG_PROBE, {db->name(), p.computer, QString::number(kAuftraege), p.prefix});
    for (Platz& p : plaetze) {
        ASSERT_TRUE(p.prozess.waitForFinished(120000)) << p.computer.toStdString();
        ASSERT_EQ(p.prozess.exitCode(), 0) << p.prozess.readAllStandardError().toStdString();
    }

    QSet<QString> nummern;
    for (Platz& p : plaetze) {
        SCOPED_TRACE(p.computer.toStdString());
        const QStringList zeilen = QString::fromLocal8Bit(p.prozess.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // every order stored, none refused, no box but "number taken, stored under a new one"
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_EQ(zeilen.last(), QString("ergebnis %1 0 0").arg(kAuftraege))
            << p.prozess.readAllStandardError().toStdString();
        // each under the number it was told, with its own content
        int geprueft = 0;
        for (const QString& z : zeilen) {
            const QStringList teile = z.split(' ');
            if (teile.value(0) != "gespeichert") continue;
            ++geprueft;
            nummern.insert(teile.value(1));
            EXPECT_EQ(db->rows("SELECT `02_Auftrag`, `20_Auftragstext`, `14_Absender` LIKE '" + p.computer +
                               " => %' FROM auftraege WHERE `01_Auftragnummer` = '" + teile.value(1) + "'")
                          .join(';')
                          .toStdString(),
                      ("|" + teile.value(2) + "|Text von " + teile.value(2) + "|1|").toStdString());
        }
        EXPECT_EQ(geprueft, kAuftraege);
    }
    EXPECT_EQ(nummern.size(), 2 * kAuftraege);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), QString::number(2 * kAuftraege));
    EXPECT_EQ(db->value("SELECT COUNT(DISTINCT `02_Auftrag`) FROM auftraege"), QString::number(2 * kAuftraege));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auftraege WHERE `35_SCHUTZ` <> ''"), "0");
}

}  // namespace
