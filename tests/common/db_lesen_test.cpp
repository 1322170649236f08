#include "common/db_lesen.h"
#include "common/db_liste.h"

#include "platform/speicher.h"
#include "platform/sqltext.h"
#include "tests/common/db_fixture.h"
#include "tests/support/order_generator.h"

#include <QFile>

#include <vector>


using common::DB_TabelleLesen;
using tk::test::DbTest;

namespace {

const QString kAlle = QStringLiteral("SELECT * FROM teile ORDER BY FELD_ID");
const QString kKeine = QStringLiteral("SELECT * FROM teile WHERE FELD_ID = 0");

class LesenTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        teileAnlegen("'x'");
    }
};

TEST_F(LesenTest, TextModesDeliverByTheirSeparator) {
    haupt->zImportTrenn = QStringLiteral("#");
    const QString bs = QStringLiteral("\\");
    struct Fall {
        int modus;
        QString sql, trenn, erwartet;
    };
    const std::vector<Fall> faelle = {
        {4, kAlle, "|", "|1|Pumpe|Keller|a" + bs + "b|"},
        {4, kAlle, ";", "1;Pumpe;Keller;a" + bs + "b"},
        {4, kKeine, "|", "|||||"},
        {5, kAlle, "|", "|1|Pumpe|Keller|a" + bs + "b||2|Lampe|Flur|x|"},
        {5, kAlle, "TAB", "1\tPumpe\tKeller\ta" + bs + "b\t\t2\tLampe\tFlur\tx"},
        {5, kAlle, "", "#1#Pumpe#Keller#a" + bs + "b##2#Lampe#Flur#x#"},
        {5, kKeine, "|", ""},
        {55, kAlle, "|", "|Pumpe|Keller|a" + bs + "b||Lampe|Flur|x|"},
        {56, kAlle, "|", "|Pumpe|Keller|a" + bs + "b|NEXT_DATA:|Lampe|Flur|x|NEXT_DATA:2"},
        {57, kAlle, "|", "|1|Pumpe|Keller|a" + bs + "b|NEXT_DATA:|2|Lampe|Flur|x|NEXT_DATA:2"},
        {57, kKeine, "|", "0"},
        {40, kAlle, "|", "|FELD_ID|01_Name|02_Zusatz|03_Wert|"},
        {42, kAlle, ";", "01_Name;02_Zusatz;03_Wert"},
        {99, kAlle, "|", "|2|4||"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(f.modus).arg(f.sql, f.trenn).toStdString());
        EXPECT_EQ(DB_TabelleLesen(f.modus, 0, f.sql, f.trenn, haupt->frm1_rtf1_Status), f.erwartet);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(LesenTest, GridModesFillColumnZeroAndKeepRowZero) {
    vcl::TStringGrid grid(nullptr, 2, 5);
    grid.setCell(0, 0, "Titel");
    grid.setCell(1, 3, "anders");
    EXPECT_EQ(DB_TabelleLesen(2, 0, kAlle, "", &grid), "|2|4||");
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Cells(0, 0), "Titel");
    EXPECT_EQ(grid.Cells(0, 1), "|1|Pumpe|Keller|a\\b|");
    EXPECT_EQ(grid.Cells(0, 2), "|2|Lampe|Flur|x|");

    EXPECT_EQ(DB_TabelleLesen(22, 0, kAlle, ";", &grid), "|2|4||");
    EXPECT_EQ(grid.Cells(0, 1), "|Pumpe|Keller|a\\b|");

    // An empty result leaves two rows with an empty first data row.
    EXPECT_EQ(DB_TabelleLesen(22, 0, kKeine, "", &grid), "|0|4||");
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 1), "");
    EXPECT_EQ(haupt->frm1_proBalken->Position(), 0);
    EXPECT_TRUE(statusHat("SQL-Rückgabe\tSpalten/Zeilen = 4/0"));

    // Mode 3: the names down column 0, their pipe record in cell (0, 0); the size stays.
    vcl::TStringGrid namen(nullptr, 1, 3);
    EXPECT_EQ(DB_TabelleLesen(3, 0, kAlle, "", &namen), "|2|4||");
    EXPECT_EQ(namen.Cells(0, 0), "|FELD_ID|01_Name|02_Zusatz|03_Wert|");
    EXPECT_EQ(namen.Cells(0, 1), "FELD_ID");
    EXPECT_EQ(namen.Cells(0, 2), "01_Name");
    EXPECT_EQ(namen.RowCount(), 3);
}

TEST_F(LesenTest, StringListModesAppend) {
    QStringList liste{"alt"};
    EXPECT_EQ(DB_TabelleLesen(6, 0, kAlle, "", &liste), "|2|4||");
    EXPECT_EQ(DB_TabelleLesen(66, 0, kAlle, "", &liste), "|2|4||");
    EXPECT_EQ(DB_TabelleLesen(67, 0, kAlle, "", &liste), "|2|4||");
    EXPECT_EQ(liste, (QStringList{"alt", "|1|Pumpe|Keller|a\\b|", "|2|Lampe|Flur|x|", "|Pumpe|Keller|a\\b|",
                                  "|Lampe|Flur|x|", "Pumpe", "Lampe"}));
}

TEST_F(LesenTest, FieldMetadata) {
    vcl::TListBox box;
    box.Add("alt");
    EXPECT_EQ(DB_TabelleLesen(11, 0, kAlle, "", &box), "Felddaten_OK");
    const QStringList items = box.Items();
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[0], "|FELD_ID|01_Name|02_Zusatz|03_Wert|");
    EXPECT_EQ(items[1], "|Integer|Memo|Memo|Memo|");
    EXPECT_EQ(items[3], "|1|2|3|4|");
    EXPECT_EQ(items[4], "|0|1|2|3|");
    EXPECT_EQ(items[5], "4");
    EXPECT_EQ(items[6], "|-1|0|0|0|");
    EXPECT_EQ(items[8], "|0|0|0|0|");
    EXPECT_EQ(items[9], "2");
    EXPECT_EQ(items[10], "4");
    EXPECT_EQ(items[11], "|0|0|0|0|");

    // Without a list box: seven degree signs around the first six items.
    const QString text = DB_TabelleLesen(10, 0, kAlle, "", haupt->frm1_rtf1_Status);
    EXPECT_EQ(text.count(QChar(0xB0)), 7);
    EXPECT_EQ(text.section(QChar(0xB0), 2, 2), "|||||");
    EXPECT_EQ(text.section(QChar(0xB0), 6, 6), "4");
}

TEST_F(LesenTest, ListingWritesOneLinePerRecord) {
    vcl::TRichEdit log;
    const QString sql = "SELECT 'a' AS k, CONCAT('x', CHAR(13), CHAR(10), 'y') AS t UNION ALL "
                        "SELECT 'b', UNHEX('61A662')";
    EXPECT_EQ(DB_TabelleLesen(1, 0, sql, ";", &log), "|2|2||");
    const QStringList z = log.Lines();
    EXPECT_TRUE(z.contains(" \tRecord Anzahl: 2"));
    EXPECT_TRUE(z.contains(" \tFields ;k;t"));
    // Line breaks become bytes 143 and 144; byte 166 stays as it is.
    EXPECT_TRUE(z.contains(" \tIndex 0;a;x" + QString(QChar(143)) + QChar(144) + "y"));
    EXPECT_TRUE(z.contains(" \tIndex 1;b;a" + QString(QChar(166)) + "b"));

    // No detailed lines while oKeineTexte is on; the count still comes back.
    haupt->oKeineTexte = true;
    vcl::TRichEdit still;
    EXPECT_EQ(DB_TabelleLesen(1, 0, sql, "|", &still), "|2|2||");
    EXPECT_EQ(still.LineCount(), 0);
}

TEST_F(LesenTest, Sentinels) {
    vcl::TStringGrid grid(nullptr, 2, 3);
    grid.setCell(0, 1, "bleibt");

    EXPECT_EQ(DB_TabelleLesen(2, 0, "", "", &grid), "sql_befehl?");
    EXPECT_EQ(DB_TabelleLesen(5, 0, "   ", "", &grid), "sql_befehl?");

    // A failing statement: "sql_error", the target untouched, a red line and the box.
    EXPECT_EQ(DB_TabelleLesen(2, 0, "SELECT * FROM fehlt", "", &grid), "sql_error");
    EXPECT_EQ(grid.Cells(0, 1), "bleibt");
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_TRUE(statusHat("\tSQL Fehler => SELECT * FROM fehlt"));
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "FunktionDatenbank::DB_TabelleLesen");
    EXPECT_TRUE(svc.lastMessage().startsWith("Form1 -> SQL Fehler!\r\rSQL: SELECT * FROM fehlt\r\r"
                                             "Grund: Die Tabelle 'fehlt' fehlt in der Datenbank.\r(Fehler 1146: "))
        << svc.lastMessage().toStdString();

    // A grid mode with a target that is no grid fails the same way; oCatchError keeps the box away.
    haupt->oCatchError = true;
    EXPECT_EQ(DB_TabelleLesen(2, 0, kAlle, "", haupt->frm1_rtf1_Status), "sql_error");
    EXPECT_EQ(DB_TabelleLesen(6, 0, kAlle, "", &grid), "sql_error");
    EXPECT_EQ(svc.count("MessageBox"), 1);

    // No connection and the connect command cannot open one: "db_fehler", nothing ran.
    haupt->bank.Close();
    haupt->zDatabase = temp.path() + "kein.sock";
    haupt->frm1_panDBank->setColor(255);  // the connect command reported it already
    svc.clear();
    EXPECT_EQ(DB_TabelleLesen(2, 0, kAlle, "", &grid), "db_fehler");
    EXPECT_EQ(grid.Cells(0, 1), "bleibt");
    EXPECT_EQ(haupt->connects, 1);
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(LesenTest, StatementRunsOnce) {
    EXPECT_EQ(DB_TabelleLesen(5, 0, "INSERT INTO teile (`01_Name`, `02_Zusatz`) VALUES ('neu', '')", "|",
                              haupt->frm1_rtf1_Status),
              "");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM teile WHERE `01_Name` = 'neu'"), "1");
}

TEST_F(LesenTest, DatesReadAsTheRecordsHoldThem) {
    EXPECT_EQ(DB_TabelleLesen(5, 0, "SELECT DATE('2009-12-24'), DATE('0000-00-00'), TIME('08:15:00')", "|",
                              nullptr),
              "|24.12.2009||08:15:00|");
}

// A large list takes the memory the program prepared for lists, each block as
// it is ready, instead of mapping memory of its own beside it, and gives what
// it did not need back to the heap; its records read back whole from the
// prepared blocks.
TEST_F(LesenTest, LargeListTakesThePreparedMemory) {
    vcl::SpeicherVorbereiten(6 * vcl::kListenBlock);
    vcl::TStringGrid grid(nullptr, 2, 2);
    // 24 MB of records: past the first small blocks into the large ones
    EXPECT_EQ(DB_TabelleLesen(2, 0, "SELECT seq, REPEAT(CHAR(65 + seq % 26), 4000) FROM seq_1_to_6000", "", &grid),
              "|6000|2||");
    EXPECT_TRUE(vcl::VorbereitetenBlockNehmen().isNull());
    for (int r : {1, 2500, 4000, 6000})
        EXPECT_EQ(grid.Cells(0, r), "|" + QString::number(r) + "|" + QString(4000, QChar(65 + r % 26)) + "|") << r;
}

// The process's resident memory in bytes.
qint64 Resident() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:")) return zeile.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// A reload builds its list beside the shown one; the old list's memory goes
// back to the system once the new one is in the grid, but for a cushion of at
// most 64 MB kept for the next load, so reloads do not leave the program at
// twice its data.
TEST_F(LesenTest, ReloadGivesTheOldListsMemoryBack) {
    if (Resident() < 0) GTEST_SKIP() << "no resident memory figure";
    vcl::SpeicherFuerListenHalten();
    vcl::TStringGrid grid(nullptr, 2, 2);
    const QString sql = "SELECT seq, REPEAT(CHAR(65 + seq % 26), 8000) FROM seq_1_to_12000";  // 96 MB
    const qint64 liste = 12000LL * 8000;
    const qint64 vorher = Resident();
    std::vector<qint64> nach;
    for (int laden = 0; laden < 3; ++laden) {
        ASSERT_EQ(DB_TabelleLesen(2, 0, sql, "", &grid), "|12000|2||");
        vcl::FreierSpeicherAbgegeben();
        nach.push_back(Resident());
    }
    EXPECT_EQ(grid.Cells(0, 12000), "|12000|" + QString(8000, QChar(65 + 12000 % 26)) + "|");
    // the list and the cushion, not two lists
    for (qint64 n : nach)
        EXPECT_LT(n - vorher, liste + qint64(vcl::kPolsterHoechstens) + (16 << 20))
            << vorher << " " << nach[0] << " " << nach[1] << " " << nach[2];
}

// A list read again takes room for as many rows as it held, mapped ahead, and
// starts in large blocks: every row arrives whole whether the new result is far
// smaller or larger than that room, sorted here or not.
TEST_F(LesenTest, AListReadAgainHoldsEveryRowWhateverItsNewSize) {
    vcl::SpeicherFuerListenHalten();
    auto sql = [](int n, bool geordnet) {
        return QStringLiteral("SELECT seq, REPEAT(CHAR(65 + seq % 26), 300)%1 FROM seq_1_to_%2")
            .arg(geordnet ? QStringLiteral(", WEIGHT_STRING(CAST(9999 - seq AS CHAR))") : QString())
            .arg(n);
    };
    for (const bool geordnet : {false, true}) {
        vcl::TStringGrid grid(nullptr, 2, 2);
        for (const int n : {3000, 5, 3000, 3500}) {
            const QString ergebnis = geordnet ? common::DB_TabelleLesenGeordnet(sql(n, true), 1, false, &grid)
                                              : DB_TabelleLesen(2, 0, sql(n, false), "", &grid);
            ASSERT_EQ(ergebnis, "|" + QString::number(n) + "|2||") << n;
            ASSERT_EQ(grid.RowCount(), qMax(2, n + 1)) << n;
            for (int r = 1; r <= n; ++r) {
                // sorted by the weight of 9999 - seq: the highest number first; the
                // order list leaves its first column (the row id) out
                const int nr = geordnet ? n + 1 - r : r;
                const QString wert = QString(300, QChar(65 + nr % 26)) + "|";
                ASSERT_EQ(grid.Cells(0, r), geordnet ? "|" + wert : "|" + QString::number(nr) + "|" + wert)
                    << geordnet << " " << n << " " << r;
            }
        }
    }
}

// Not part of the regular run: --gtest_also_run_disabled_tests. Its time is
// measured in bench/bench_read_orders.cpp.
TEST_F(LesenTest, DISABLED_HundredThousandOrdersIntoTheGrid) {
    QStringList spalten;
    for (const QString& name : tk::test::OrderColumns()) {
        const QString typ = name.startsWith("31_") || name.startsWith("33_")   ? "DATE NULL"
                            : name.startsWith("32_") || name.startsWith("34_") ? "TIME NULL"
                                                                               : "TEXT NOT NULL";
        spalten << vcl::SqlIdent(name) + " " + typ;
    }
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS auftraege"));
    ASSERT_TRUE(db->exec("CREATE TABLE auftraege (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, " + spalten.join(", ") + ")"));
    tk::test::OrderGenerator gen(100000, 7);
    while (!gen.AtEnd()) {
        QStringList block;
        for (int i = 0; i < 2000 && !gen.AtEnd(); ++i) block << gen.Next();
        ASSERT_TRUE(db->execScript(tk::test::OrderInsertSql(block)));
    }

    vcl::TStringGrid grid(nullptr, 2, 2);
    EXPECT_EQ(DB_TabelleLesen(22, 0, "SELECT * FROM auftraege", "", &grid), "|100000|36||");
    EXPECT_EQ(grid.RowCount(), 100001);
}

}  // namespace

namespace {

// A connection opened anew with the character set asked for.
void NeuVerbinden(tk::test::DbHaupt& haupt, bool unicode) {
    haupt.bank.Close();
    haupt.bank.Unicode = unicode;
    ASSERT_TRUE(common::DB_Connect(1, 0, QString())) << haupt.bank.LastError().toStdString();
}

// Over a connection that speaks UTF-8 every character of a utf8mb4 table
// arrives whole in every delivery, and a latin1 table reads as over latin1:
// its stored backslash (byte 166) and line-break bytes 143/144 included.
TEST_F(LesenTest, AUnicodeConnectionDeliversEveryCharacter) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS namen"));
    ASSERT_TRUE(db->exec("CREATE TABLE namen (FELD_ID INT PRIMARY KEY, a TEXT, b TEXT) CHARACTER SET utf8mb4"));
    // Łukasz | Ryūichi (坂本龍一)¦
    ASSERT_TRUE(db->exec("INSERT INTO namen VALUES (1, CONVERT(UNHEX('C581756B61737A') USING utf8mb4), "
                         "CONVERT(UNHEX('5279C5AB696368692028E59D82E69CACE9BE8DE4B88029C2A6') USING utf8mb4))"));
    ASSERT_TRUE(db->exec("UPDATE teile SET `03_Wert`=UNHEX('C4E48F90A6') WHERE FELD_ID=2"));
    NeuVerbinden(*haupt, true);
    ASSERT_TRUE(haupt->bank.IsUnicode());

    const QString namen = QStringLiteral("|1|Łukasz|Ryūichi (坂本龍一)\\|");
    const QString teil = QStringLiteral("|2|Lampe|Flur|Ää") + QChar(143) + QChar(144) + QStringLiteral("\\|");
    const QString kNamen = QStringLiteral("SELECT * FROM namen");
    const QString kZwei = QStringLiteral("SELECT * FROM teile WHERE FELD_ID=2");
    vcl::TStringGrid grid(nullptr, 2, 3);
    for (const QString& sql : {kNamen, kZwei}) {
        SCOPED_TRACE(sql.toStdString());
        const QString erwartet = sql == kNamen ? namen : teil;
        EXPECT_FALSE(common::IstLeseFehler(DB_TabelleLesen(2, 0, sql, "", &grid)));
        EXPECT_EQ(grid.Cells(0, 1), erwartet);
        QStringList liste;
        DB_TabelleLesen(6, 0, sql, "", &liste);
        EXPECT_EQ(liste, QStringList{erwartet});
        EXPECT_EQ(DB_TabelleLesen(4, 0, sql, "|", haupt->frm1_rtf1_Status), erwartet);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The password is hidden in the connection's own texts (the statement), never
// in the data: a value holding its digits is shown as read.
TEST_F(LesenTest, ListingMasksThePasswordInTheStatementNotInTheData) {
    haupt->zPasswort = "7777";
    vcl::TRichEdit log;
    EXPECT_EQ(DB_TabelleLesen(1, 0, "SELECT 7777749 AS bytes, 'x7777' AS k", ";", &log), "|1|2||");
    const QStringList z = log.Lines();
    EXPECT_TRUE(z.contains(" \tIndex 0;7777749;x7777")) << log.Text().toStdString();
    EXPECT_TRUE(log.Text().contains("SELECT ****749 AS bytes")) << log.Text().toStdString();
    EXPECT_FALSE(log.Text().contains("SELECT 7777749"));
}

}  // namespace
