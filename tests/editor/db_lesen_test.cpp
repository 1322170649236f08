/*
 * Checks what DB_TabelleLesen returns and what it leaves in the control passed as its target. The
 * mode number decides the shape of the result: a string joined with the given separator, or a
 * filled grid or list box with a short text returned. Failures come back as fixed strings, so
 * callers have to compare the result. The fixture builds the table before each test, and the
 * expected values depend on its two records.
 */
#include "editor/data/db_lesen.h"

#include "tests/common/db_fixture.h"

using pelsamo::DB_TabelleLesen;
using tk::test::DbTest;

namespace {

// The fixed order matters, as several modes depend on which record comes last.
const QString kAlle = QStringLiteral("SELECT * FROM teile ORDER BY FELD_ID");

class EditorLesenTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it is asked for
        // here before the table is created.
        if (IsSkipped() || HasFatalFailure()) return;
        teileAnlegen("NULL");
    }
};

// The editor's own meanings of the mode numbers it shares with the order program.
TEST_F(EditorLesenTest, ModesOfTheEditor) {
    const QString bs = QStringLiteral("\\");
    struct Fall {
        int modus;
        QString sql, trenn, erwartet;
    };
    // In mode 4 the last record also serves the fields beyond the record count: with two records,
    // 1 comes from the first, Lampe and Flur from the second. Modes 55 and 42 leave out the first
    // column. "|2|4||" stands for 2 records of 4 fields.
    const std::vector<Fall> faelle = {
        // field k from record k
        {4, "SELECT FELD_ID, `01_Name`, `02_Zusatz` FROM teile ORDER BY FELD_ID", "|", "|1|Lampe|Flur|"},
        {4, "SELECT * FROM teile WHERE FELD_ID = 1", ";", "1;Pumpe;Keller;a" + bs + "b"},
        // the last record only
        {5, kAlle, "|", "|2|Lampe|Flur||"},
        {55, kAlle, ";", ";Lampe;Flur;;"},
        {5, "SELECT * FROM teile WHERE FELD_ID = 0", "|", ""},
        {42, kAlle, "|", "|01_Name|02_Zusatz|03_Wert|"},
        // no NEXT_DATA modes in the editor: the statement only runs
        {56, kAlle, "|", "|2|4||"},
        {57, kAlle, "|", "|2|4||"},
        {-3, kAlle, "|", "|2|4||"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.modus).arg(f.sql).toStdString());
        EXPECT_EQ(DB_TabelleLesen(f.modus, 0, f.sql, f.trenn, haupt->frm1_rtf1_Status), f.erwartet);
    }

    // Mode 3: the names across row 0, their pipe record in cell (0, 0).
    vcl::TStringGrid grid(nullptr, 5, 2);
    // Five columns are needed: column 0 for the joined record, 1 to 4 for the fields.
    EXPECT_EQ(DB_TabelleLesen(3, 0, kAlle, "", &grid), "|2|4||");
    EXPECT_EQ(grid.Cells(0, 0), "|FELD_ID|01_Name|02_Zusatz|03_Wert|");
    EXPECT_EQ(grid.Cells(1, 0), "FELD_ID");
    EXPECT_EQ(grid.Cells(4, 0), "03_Wert");
    EXPECT_EQ(grid.Cells(0, 1), "");

    EXPECT_EQ(DB_TabelleLesen(2, 0, kAlle, "", &grid), "|2|4||");
    EXPECT_EQ(grid.Cells(0, 1), "|1|Pumpe|Keller|a" + bs + "b|");
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(EditorLesenTest, FieldListReadsNullFlagsRecordByRecord) {
    vcl::TListBox box;
    EXPECT_EQ(DB_TabelleLesen(11, 0, kAlle, "", &box), "Felddaten_OK");
    const QStringList items = box.Items();
    // Must stop the test here, since the checks below index up to item 11.
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[1], "|Integer|Memo|Memo|Memo|");
    EXPECT_EQ(items[5], "4");
    EXPECT_EQ(items[8], "|0|0|0|-1|");  // field 3 taken on the last record, whose value is NULL
    EXPECT_EQ(items[10], "4");
    EXPECT_EQ(items[11], "0|0|0|0|");

    const QString text = DB_TabelleLesen(10, 0, kAlle, "", haupt->frm1_rtf1_Status);
    // Seven separators make eight parts; section 2 is the third, counted from 0.
    EXPECT_EQ(text.count(QChar(0xB0)), 7);
    EXPECT_EQ(text.section(QChar(0xB0), 2, 2), "|||||");
}

TEST_F(EditorLesenTest, SentinelsAndCatchSwitch) {
    EXPECT_EQ(DB_TabelleLesen(2, 0, "", "", nullptr), "sql_befehl?");
    haupt->oErrorCatch = true;
    vcl::TStringGrid grid(nullptr, 2, 2);
    // A marker to show that a failed read leaves the grid's content alone.
    grid.setCell(0, 1, "bleibt");
    EXPECT_EQ(DB_TabelleLesen(2, 0, "SELECT * FROM fehlt", "", &grid), "sql_error");
    EXPECT_EQ(grid.Cells(0, 1), "bleibt");
    EXPECT_TRUE(statusHat("\tSQL Fehler => SELECT * FROM fehlt"));
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

}  // namespace
