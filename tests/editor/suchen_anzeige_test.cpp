// The Records page's "Suchen" and the free-text search dialog find values as
// the grid shows them: NULL as (NULL), bytes as 0x and their hex digits, a zero
// date as 00.00.0000, a bar inside a value as a bar.

#include "editor/app/forms.h"

#include "common/pipefeld.h"
#include "common/wertweg.h"

#include "tests/editor/dialog_bedienen.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

// Checks that two searches, the one on the Records page and the one in the free-text dialog, match
// values in the form in which the grid shows them. The set-up fills a table with NULLs, bytes, a
// zero date and a bar, connects the form and loads the grid. The tests then search through the
// real controls and compare the current row, the hit count or the record numbers found. Cells hold
// a whole record as bar-separated fields, which the tests take apart by field number.
class SuchenAnzeige : public EditorDbFixture<SuchenAnzeige> {
public:
    static constexpr const char* kDatenbank = "suchen_anzeige";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        // An empty sql_mode lets the server store '0000-00-00' in the INSERT below; a strict mode
        // that forbids zero dates would refuse the row.
        db->exec("SET SESSION sql_mode = ''");
        db->exec("DROP TABLE IF EXISTS werte");
        db->exec("CREATE TABLE werte (nr INT PRIMARY KEY, t TEXT NULL, n INT NULL, d DATE NULL, b VARBINARY(8) NULL)"
                 " CHARACTER SET utf8mb4");
        db->exec("INSERT INTO werte VALUES (1, 'Pumpe', 5, '2024-01-02', x'01'),"
                 " (2, NULL, NULL, '0000-00-00', x'007F80FF'), (3, 'A|B', 7, NULL, x'7F')");
        ASSERT_TRUE(alsAdminVerbinden(*db, [](pelsamo::TForm1& f) { new pelsamo::TForm6(&f); }));
        auto& f = *form;
        f.frm1_tabReiter->setActivePageIndex(f.frm1_tabReiter->indexOf(f.frm1_tabRecords));
        f.frm1_ed6_Maske->setText("SELECT * FROM `werte` ORDER BY 1");
        f.frm1_cb6_Tabelle->setText("werte");
        f.frm1_btn6_AktuellClick(nullptr);
        // One title row and three records; from here on record n stands in grid row n.
        ASSERT_EQ(f.frm1_grd6_Inhalt->RowCount(), 4);
        svc.clear();
    }
};

TEST_F(SuchenAnzeige, RecordsPageSearchFindsWhatTheGridShows) {
    auto& f = *form;
    vcl::TStringGrid* g = f.frm1_grd6_Inhalt;
    // Rows are first hits from the top. 0x7F passes over row 2, because 0x007F80FF has 00 after
    // its 0x, and hits row 3. x00 is found inside the shown hex text of row 2.
    const std::pair<const char*, int> faelle[] = {{"0x7F", 3},       {"0x007F80FF", 2}, {"(NULL)", 2},
                                                  {"00.00.0000", 2}, {"A|B", 3},        {"x00", 2}};
    for (const auto& [text, zeile] : faelle) {
        SCOPED_TRACE(text);
        // Without a current row the search starts at the top instead of after the hit of the
        // previous case.
        g->setCurrentIndex(QModelIndex());
        f.frm1_ed6_Suche->setText(text);
        svc.clear();
        QTest::mouseClick(f.frm1_btn6_Suchen, Qt::LeftButton);
        // No box may appear: the hit must come without the question that is asked when the end is
        // reached.
        EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
        EXPECT_EQ(g->Row(), zeile);
    }
}

TEST_F(SuchenAnzeige, FreeTextSearchFindsWhatTheGridShows) {
    auto* d = pelsamo::Form6;
    QTest::mouseClick(form->frm1_img6_Suchen, Qt::LeftButton);
    ASSERT_TRUE(d->isVisible());
    // The dialog is used only once its connect timer is off, with up to 60 seconds allowed for
    // that.
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->frm6_tmrConnect->Enabled(); }, 60000));
    const std::pair<const char*, const char*> faelle[] = {
        {"0x00", "Daten (1):"}, {"(NULL)", "Daten (2):"}, {"0x7f", "Daten (1):"}, {"x00", "Daten (1):"},
        {"00.00.0000", "Daten (1):"}};
    for (const auto& [text, titel] : faelle) {
        SCOPED_TRACE(text);
        QLineEdit* eingabe = d->frm6_cbSuchen->lineEdit();
        // Select all first, so that the typed keys replace the previous text instead of being
        // added to it.
        QTest::keyClick(eingabe, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(eingabe, text);
        QTest::mouseClick(d->frm6_btnSuchen, Qt::LeftButton);
        // The title carries the number of records found. (NULL) gives 2, since record 2 and record
        // 3, whose date is NULL, both show it.
        EXPECT_EQ(d->frm6_lblTitel5->Caption(), titel);
    }
    QTest::mouseClick(d->frm6_btnBeenden, Qt::LeftButton);
}

// A bar, the protecting character itself (DEL) and "~" are found where the grid
// shows them: the stored form of a value ("|" and DEL each kept as a pair) never
// gives a hit of its own.
TEST_F(SuchenAnzeige, BarsAndDelAreFoundAsShown) {
    auto& f = *form;
    // The backslashes are halved twice, by C++ and by the server's string literal, so record 6
    // holds C:\Temp\x|y.
    db->exec("INSERT INTO werte VALUES (4, 'a|b', 1, NULL, NULL), (5, CHAR(127, 127), 1, NULL, NULL),"
             " (6, 'C:\\\\Temp\\\\x|y', 1, NULL, NULL)");
    f.frm1_btn6_AktuellClick(nullptr);
    vcl::TStringGrid* g = f.frm1_grd6_Inhalt;
    ASSERT_EQ(g->RowCount(), 7);
    const QString del(2, QChar(0x7F));

    // the Records page's search from the top
    const std::pair<QString, int> seite[] = {{del, 5}, {"~", -1}, {"\\temp\\x|", 6}, {"x|y", 6}};
    for (const auto& [text, zeile] : seite) {
        SCOPED_TRACE(text.toStdString());
        g->setCurrentIndex(QModelIndex());
        f.frm1_ed6_Suche->setText(text);
        svc.clear();
        QTest::mouseClick(f.frm1_btn6_Suchen, Qt::LeftButton);
        // The value -1 marks a text that must not hit the DEL record; where the current row ends
        // up otherwise is left open.
        if (zeile > 0) EXPECT_EQ(g->Row(), zeile);
        else EXPECT_NE(g->Row(), 5);
    }

    auto* d = pelsamo::Form6;
    QTest::mouseClick(f.frm1_img6_Suchen, Qt::LeftButton);
    ASSERT_TRUE(d->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->frm6_tmrConnect->Enabled(); }, 60000));
    // each text in the search area of all fields and of the text column alone
    const std::pair<QString, QStringList> faelle[] = {
        {del, {"5"}}, {"~", {}}, {"~ " + del, {"5"}}, {"+a -" + del, {"3", "4"}}, {"\\temp", {"6"}}};
    // Words split by a blank are alternatives, so "~" with the DEL pair still finds record 5. Plus
    // demands and minus excludes: "+a -" with the DEL pair leaves records 3 and 4, whatever the
    // case of the letter.
    for (const int bereich : {0, 2}) {
        d->frm6_cbAuswahl->setItemIndex(bereich);
        for (const auto& [text, nummern] : faelle) {
            SCOPED_TRACE(text.toStdString() + " area " + std::to_string(bereich));
            d->frm6_cbSuchen->setText(text);
            d->frm6_cbSuchenChange(d->frm6_cbSuchen);
            QTest::mouseClick(d->frm6_btnSuchen, Qt::LeftButton);
            QStringList gefunden;
            // Row 0 is the title, and empty rows are skipped. Field 1 of the record is its number,
            // which makes the comparison independent of row positions.
            for (int r = 1; r < d->frm6_grdDaten->RowCount(); ++r)
                if (!d->frm6_grdDaten->Cells(0, r).isEmpty()) gefunden << common::PipeFeld(d->frm6_grdDaten->Cells(0, r), 1).toString();
            EXPECT_EQ(gefunden, nummern);
        }
    }
    QTest::mouseClick(d->frm6_btnBeenden, Qt::LeftButton);
}

// NULL and the text "(NULL)" are drawn apart in the records grid and in the free
// text search's grid (grey italics against black).
TEST_F(SuchenAnzeige, NullIsDrawnApartFromTheTextNull) {
    auto& f = *form;
    db->exec("INSERT INTO werte VALUES (4, '(NULL)', 1, NULL, NULL)");
    f.frm1_btn6_AktuellClick(nullptr);
    vcl::TStringGrid* g = f.frm1_grd6_Inhalt;
    ASSERT_EQ(g->RowCount(), 5);
    // Field 2 is the text column. The stored NULL must differ from the text before a difference in
    // drawing means anything.
    ASSERT_EQ(common::PipeFeld(g->Cells(0, 2), 2), common::WertNull());
    ASSERT_EQ(common::PipeFeld(g->Cells(0, 4), 2), QStringLiteral("(NULL)"));
    g->setCurrentIndex(QModelIndex());
    nullApartGezeichnet(g, 2, 2, 4);

    auto* d = pelsamo::Form6;
    QTest::mouseClick(f.frm1_img6_Suchen, Qt::LeftButton);
    ASSERT_TRUE(d->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->frm6_tmrConnect->Enabled(); }, 60000));
    d->frm6_cbSuchen->setText("(NULL)");
    d->frm6_cbSuchenChange(d->frm6_cbSuchen);
    QTest::mouseClick(d->frm6_btnSuchen, Qt::LeftButton);
    vcl::TStringGrid* s = d->frm6_grdDaten;
    // The dialog lists only hits, so its rows differ from those of the records grid and are looked
    // up by record number. A record that is not found leaves -1 and stops the test below.
    int nullZeile = -1, textZeile = -1;
    for (int r = 1; r < s->RowCount(); ++r) {
        const QString nr = common::PipeFeld(s->Cells(0, r), 1).toString();
        if (nr == "2") nullZeile = r;
        if (nr == "4") textZeile = r;
    }
    ASSERT_GT(nullZeile, 0);
    ASSERT_GT(textZeile, 0);
    s->setCurrentIndex(QModelIndex());
    nullApartGezeichnet(s, 2, nullZeile, textZeile);
    QTest::mouseClick(d->frm6_btnBeenden, Qt::LeftButton);
}

}  // namespace
