// Selection lists of the order fields: the stored text parser and the cache
// files that keep the lists usable offline and survive a failed read.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "orders/orders/auswahlcache.h"
#include "platform/textfile.h"
#include "tests/common/db_fixture.h"

namespace {

using kortavel::AuswahlAusInhalt;
using kortavel::AuswahlCachePfad;
using kortavel::AuswahlListeLaden;

QStringList Viele(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("Eintrag %1").arg(i);
    return l;
}

TEST(AuswahlCache, StoredTextParser) {
    struct Fall {
        const char* name;
        QString inhalt;
        QStringList erwartet;
    };
    const QStringList hundert = Viele(600);
    const Fall faelle[] = {
        {"empty text: one empty item", QString(), {QString()}},
        {"empty line ends the list, LF dropped", "Alpha\r\nBeta\r\n\r\nGamma", {QString(), "Alpha", "Beta"}},
        {"items trimmed, outer blank lines ignored", "\r\n  Alpha \r\tBeta\t\r\n", {QString(), "Alpha", "Beta"}},
        {"a lone LF is no separator", "Alpha\nBeta\rGamma", {QString(), "AlphaBeta", "Gamma"}},
        {"at most 499 items with the empty first", hundert.join(u'\r'), QStringList{QString()} + hundert.mid(0, 498)},
    };
    for (const Fall& f : faelle) EXPECT_EQ(AuswahlAusInhalt(f.inhalt), f.erwartet) << f.name;
}

TEST(AuswahlCache, FileName) {
    EXPECT_EQ(AuswahlCachePfad(QStringLiteral("/k/"), 9), QStringLiteral("/k/Auswahltext_9.txt"));
}

class AuswahlCacheDb : public tk::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS auswahltexte"));
        ASSERT_TRUE(db->exec("CREATE TABLE auswahltexte (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, "
                             "`01_Auswahltext` VARCHAR(64) NOT NULL, `02_Inhalt` TEXT NOT NULL) CHARACTER SET latin1"));
        ASSERT_TRUE(db->exec("INSERT INTO auswahltexte VALUES (1, 'auswahltext_9', 'Beta\\r\\nAlpha\\r\\nBeta'), "
                             "(2, 'Auswahltext_8', 'Halle 2\\r\\nHalle 1')"));
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS zeitaufwand"));
        ASSERT_TRUE(db->exec("CREATE TABLE zeitaufwand (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Text` TEXT) "
                             "CHARACTER SET latin1"));
        ASSERT_TRUE(db->exec("INSERT INTO zeitaufwand VALUES (1, '30 Min'), (2, '5 Min'), (3, '30 Min')"));
    }

    QString pfad(int feld) const { return AuswahlCachePfad(temp.path(), feld); }
    QStringList datei(int feld) const {
        QStringList zeilen;
        vcl::ReadLines(pfad(feld), zeilen);
        return zeilen;
    }
};

TEST_F(AuswahlCacheDb, ReadWritesCacheAndListComesFromIt) {
    // Alphabetical list: each text once; the combo box sorts.
    auto r = AuswahlListeLaden(9, pfad(9), true, {});
    EXPECT_TRUE(r.ausDatenbank);
    EXPECT_FALSE(r.leseFehler);
    EXPECT_TRUE(r.fehler.isEmpty());
    const QStringList neun{QString(), "Beta", "Alpha"};
    EXPECT_EQ(r.eintraege, neun);
    EXPECT_EQ(datei(9), neun);

    // The row name is matched without regard to case (the sites page writes "Auswahltext_8").
    EXPECT_EQ(AuswahlListeLaden(8, pfad(8), true, {}).eintraege, (QStringList{QString(), "Halle 2", "Halle 1"}));

    // A field without a row: one empty item, also in the file.
    EXPECT_EQ(AuswahlListeLaden(10, pfad(10), true, {}).eintraege, QStringList{QString()});
    EXPECT_EQ(datei(10), QStringList{QString()});

    // Time efforts keep the table order and their repeats.
    EXPECT_EQ(AuswahlListeLaden(13, pfad(13), true, {}).eintraege, (QStringList{"30 Min", "5 Min", "30 Min"}));

    // The status list always rewrites its file, with or without the database.
    EXPECT_EQ(AuswahlListeLaden(4, pfad(4), false, {"Offen", "Erledigt"}).eintraege,
              (QStringList{"Offen", "Erledigt"}));
    EXPECT_EQ(datei(4), (QStringList{"Offen", "Erledigt"}));

    // Written through a temporary file: nothing but the cache files is left behind.
    for (const QString& name : QDir(temp.path()).entryList(QDir::Files))
        EXPECT_TRUE(name.startsWith(QLatin1String("Auswahltext_"))) << name.toStdString();
}

TEST_F(AuswahlCacheDb, FailedReadOrOfflineKeepsTheCache) {
    ASSERT_TRUE(vcl::WriteLinesAtomic(pfad(9), {QString(), "Alt 1", "Alt 2"}));
    ASSERT_TRUE(vcl::WriteLinesAtomic(pfad(5), {"Hoch", "Niedrig"}));

    // Offline: the file as it is; without a file an empty list.
    EXPECT_EQ(AuswahlListeLaden(9, pfad(9), false, {}).eintraege, (QStringList{QString(), "Alt 1", "Alt 2"}));
    EXPECT_TRUE(AuswahlListeLaden(11, pfad(11), false, {}).eintraege.isEmpty());
    EXPECT_FALSE(QFile::exists(pfad(11)));

    // Both read kinds fail (table gone): neither an error text nor an empty list replaces the file.
    ASSERT_TRUE(db->exec("DROP TABLE auswahltexte"));
    auto r = AuswahlListeLaden(9, pfad(9), true, {});
    EXPECT_TRUE(r.leseFehler);
    EXPECT_FALSE(r.ausDatenbank);
    EXPECT_EQ(r.eintraege, (QStringList{QString(), "Alt 1", "Alt 2"}));
    EXPECT_EQ(datei(9), (QStringList{QString(), "Alt 1", "Alt 2"}));

    auto p = AuswahlListeLaden(5, pfad(5), true, {});  // no table prioritaeten
    EXPECT_TRUE(p.leseFehler);
    EXPECT_EQ(p.eintraege, (QStringList{"Hoch", "Niedrig"}));
    EXPECT_EQ(datei(5), (QStringList{"Hoch", "Niedrig"}));
}

}  // namespace
