#include "common/gridfunktionen.h"
#include "common/gridsortieren.h"
#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "platform/components.h"
#include "tests/common/db_fixture.h"
#include "tests/support/test_fixture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace common;

namespace tk::test {
namespace {

// ---- layouts

class FeldDatenTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS felder"));
        ASSERT_TRUE(db->exec("CREATE TABLE felder (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, Bezeichnung VARCHAR(50), "
                             "Feld_1 TEXT, Feld_2 TEXT, Feld_3 TEXT, Feld_4 TEXT) CHARACTER SET latin1"));
        ASSERT_TRUE(db->exec("INSERT INTO felder VALUES (1, 'Auftrag_Titel', 'Nummer', 'Auftrag_Titel', 'Status', ''), "
                             "(2, 'Auftrag_Breite', '110', 'x', '70', ''), (3, 'O''Brien', '5', '6', '7', '8')"));
        svc.clear();
    }
    void TearDown() override {
        setSpaltenFolgeQuelle(nullptr);
        DbTest::TearDown();
    }
    static QList<int> breiten(const vcl::TStringGrid& g) {
        QList<int> b;
        for (int i = 0; i < g.ColCount(); ++i) b << g.ColWidths(i);
        return b;
    }
};

TEST_F(FeldDatenTest, ReadsLayoutRowsAndLogsThem) {
    vcl::TStringGrid grid(nullptr, 4, 3);
    // a value equal to the layout name stays; the identifier stands in front of field 1
    EXPECT_EQ(FeldDaten(1, 0, "", "Auftrag_Titel", "", &grid), "1|Nummer|Auftrag_Titel|Status||");
    EXPECT_EQ(grid.Cells(0, 0), "1|Nummer|Auftrag_Titel|Status||");
    EXPECT_TRUE(statusHat("\tFelder: 1|Nummer|Auftrag_Titel|Status||"));
    // type 0 prefers the caller's row; a quote in the name is a value, not SQL
    EXPECT_EQ(FeldDaten(0, 0, "", "Auftrag_Titel", "eigen", &grid), "eigen");
    EXPECT_EQ(FeldDaten(5, 0, "felder", "O'Brien", "", &grid), "3|5|6|7|8|");
    EXPECT_EQ(FeldDaten(3, 0, "felder", "Gibt_es_nicht", "", &grid), "");
    EXPECT_EQ(svc.count("MessageBox"), 0);

    EXPECT_EQ(FeldDaten(0, 0, "felder", "", "", &grid), "");
    EXPECT_EQ(svc.lastMessage(), "Fehler in Übergabe Parameter: Feldname fehlt z.B. 'Adressen_Titel'");
}

TEST_F(FeldDatenTest, WidthsFromServerThroughColumnOrderAndBack) {
    vcl::TStringGrid grid(nullptr, 4, 2);
    // missing, empty or non-numeric values give 50
    EXPECT_EQ(FeldDaten(2, 0, "", "Auftrag_Breite", "", &grid), "2|110|x|70||");
    EXPECT_EQ(breiten(grid), (QList<int>{110, 50, 70, 50}));
    // a missing layout sets every column to 50
    FeldDaten(2, 0, "", "Fehlt", "", &grid);
    EXPECT_EQ(breiten(grid), (QList<int>{50, 50, 50, 50}));

    // column 0 shows field 3, column 2 field 1; column 3 has no entry: field 4
    setSpaltenFolgeQuelle([&](const vcl::TStringGrid* g) { return g == &grid ? QString("|3|2|1|") : QString(); });
    FeldDaten(2, 0, "", "Auftrag_Breite", "", &grid);
    EXPECT_EQ(breiten(grid), (QList<int>{70, 50, 110, 50}));
    grid.setColWidth(0, 40);
    grid.setColWidth(1, 80);
    grid.setColWidth(2, 120);
    grid.setColWidth(3, 30);
    const QString reihe = FeldDaten(21, 0, "", "", "", &grid);
    EXPECT_EQ(reihe, "|120|80|40|30|");

    // the built row applied to a grid with the same order gives the same widths
    vcl::TStringGrid ohneFolge(nullptr, 4, 2);
    EXPECT_EQ(FeldDaten(12, 0, "|T1|T2|", reihe, "", &ohneFolge), "ok");
    EXPECT_EQ(breiten(ohneFolge), (QList<int>{120, 80, 40, 30}));
    EXPECT_EQ(ohneFolge.Cells(0, 0), "|T1|T2|");
    FeldDaten(11, 0, "", reihe, "", &grid);
    EXPECT_EQ(breiten(grid), (QList<int>{40, 80, 120, 30}));
    EXPECT_EQ(FeldDaten(21, 0, "", "", "", &grid), reihe);
}

// ---- sorting

class GridSortTest : public ServicesFixture {
protected:
    // A grid of one column holding pipe records "|key|name|", title row 0.
    static void fuellen(vcl::TStringGrid& g, const QStringList& records) {
        g.setRowCount(int(records.size()) + 1);
        g.setCell(0, 0, "Titel");
        for (int i = 0; i < records.size(); ++i) g.setCell(0, i + 1, records[i]);
    }
    static QStringList namen(const vcl::TStringGrid& g) {
        QStringList n;
        for (int r = 1; r < g.RowCount(); ++r) n << DateiPipe(1, 2, g.Cells(0, r));
        return n;
    }
};

TEST_F(GridSortTest, KeyKindsAndStableOrder) {
    struct Fall {
        const char* name;
        QStringList records;
        const char* absteigend;
        QStringList erwartet;
    } faelle[] = {
        {"dates, empty last",
         {"|15.01.2010, 09:00:00  (Fr)|a|", "||leer|", "|01.02.2009, 10:00:00|b|", "|01.02.2009|c|"},
         "0",
         {"c", "b", "a", "leer"}},
        {"percentages as numbers", {"|100%|h|", "|45%|v|", "|5%|f|", "|x%|n|"}, "", {"n", "f", "v", "h"}},
        {"equal keys keep order, case-insensitive",
         {"|b|1|", "|A|2|", "|a|3|", "|B|4|", "|a|5|"},
         "false",
         {"2", "3", "5", "1", "4"}},
        {"descending is stable too", {"|b|1|", "|A|2|", "|a|3|", "|B|4|"}, "-1", {"1", "4", "2", "3"}},
        {"true means descending", {"|1|x|", "|3|y|", "|2|z|"}, "true", {"y", "z", "x"}},
        {"umlauts by their base letters", {"|Zeta|1|", "|über|2|", "|Äpfel|3|", "|Birne|4|"}, "", {"3", "4", "2", "1"}},
        {"signed and spaced percentages compare as their texts",
         {"|-5%|m|", "|45%|v|", "| 7 % |s|"},
         "",
         {"s", "v", "m"}},
        {"ß as ss, keys mixing plain and accented letters", {"|Mast|1|", "|Maße|2|", "|MASSE|3|", "|Masé|4|"}, "",
         {"2", "3", "1", "4"}},
        {"identical rows both stay", {"|k|d|", "|a|e|", "|k|d|"}, "", {"e", "d", "d"}},
        {"long keys and characters beyond Latin-1",
         {"|abcdefghZ|1|", "|abcdefghA|2|", "|ĀB|3|", "|ĀA|4|", "|Ā|5|", "|þa|6|"},
         "",
         {"2", "1", "6", "5", "4", "3"}},
        {"a key of eight characters before its longer sibling, equal ones in order",
         {"|abcdefghA|1|", "|abcdefgh|2|", "|abcdefg|3|", "|abcdefgh|4|"},
         "",
         {"3", "2", "4", "1"}},
        {"the same descending", {"|abcdefghZ|1|", "|abcdefghA|2|", "|ĀB|3|", "|Ā|5|", "|þa|6|"}, "1",
         {"3", "5", "6", "1", "2"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vcl::TStringGrid g(nullptr, 2, 1);
        fuellen(g, f.records);
        const QString letzte = GridFunktionen(20, 1, f.absteigend, &g);
        EXPECT_EQ(namen(g), f.erwartet);
        EXPECT_EQ(g.Cells(0, 0), "Titel");
        EXPECT_EQ(letzte, g.Cells(0, g.RowCount() - 1));
    }
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(GridSortTest, TypedKeysNumbersAndDatesAsSuch) {
    using common::SortArt;
    struct Fall {
        const char* name;
        SortArt art;
        QStringList records;
        bool absteigend;
        QStringList erwartet;
    } faelle[] = {
        {"numbers as numbers, empty last", SortArt::Zahl,
         {"|10|a|", "|9.5|b|", "||c|", "|-2|d|", "|100|e|", "|-10.25|f|", "|0|g|", "|-0|h|"}, false,
         {"f", "d", "g", "h", "b", "a", "e", "c"}},
        {"numbers descending: empty first, equal keys keep order", SortArt::Zahl,
         {"|1|a|", "|1.0|b|", "||c|", "|2|d|"}, true, {"c", "d", "a", "b"}},
        {"a text among numbers follows them", SortArt::Zahl, {"|x|a|", "|3|b|", "|1e3|c|"}, false, {"b", "c", "a"}},
        {"decimal comma", SortArt::Zahl, {"|2,5|a|", "|10|b|", "|2,25|c|"}, false, {"c", "a", "b"}},
        {"dates with a time after one blank", SortArt::Datum,
         {"|01.01.2020 10:00:00|a|", "|31.12.2019 09:59:00|b|", "|01.01.2020 09:59:00|c|", "||d|", "|2019-06-01|e|"},
         false, {"e", "b", "c", "a", "d"}},
        {"text keeps its German order", SortArt::Text, {"|Zeta|1|", "|über|2|", "|10|3|", "|9|4|"}, false,
         {"3", "4", "2", "1"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vcl::TStringGrid g(nullptr, 2, 1);
        fuellen(g, f.records);
        EXPECT_TRUE(common::GridSortieren(&g, 1, f.absteigend, f.art));
        EXPECT_EQ(namen(g), f.erwartet);
    }
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(GridSortTest, ALaterFieldOfPlainAndWideRecords) {
    // the key is the third field, whether a record is held in 8 bits or (for Ω) as UTF-16;
    // a record without that field counts as empty
    vcl::TStringGrid g(nullptr, 2, 1);
    fuellen(g, {"|x|a|  Delta Ω |", "|x|b|beta|", "|x|c|", "|x|d| Alpha|", "|Ω|e|gamma|"});
    EXPECT_TRUE(common::GridSortieren(&g, 3, false, common::SortArt::Text));
    EXPECT_EQ(namen(g), (QStringList{"d", "b", "a", "e", "c"}));
    EXPECT_EQ(common::SortArtAusWerten(&g, 3), common::SortArt::Text);
}

TEST_F(GridSortTest, KindOfAColumnFromItsTypeOrItsValues) {
    using common::SortArt;
    for (const char* t : {"Integer", "Smallint", "Float", "Word"}) EXPECT_EQ(common::SortArtAusTyp(t), SortArt::Zahl) << t;
    for (const char* t : {"Date", "DateTime", "TimeStamp"}) EXPECT_EQ(common::SortArtAusTyp(t), SortArt::Datum) << t;
    for (const char* t : {"String", "Memo", "Time", ""}) EXPECT_EQ(common::SortArtAusTyp(t), SortArt::Text) << t;

    vcl::TStringGrid g(nullptr, 2, 1);
    fuellen(g, {"|10|01.02.2020|x||2,5|", "||31.12.2019 10:00:00|5||10|", "|-3.5||y||2,25|"});
    EXPECT_EQ(common::SortArtAusWerten(&g, 1), SortArt::Zahl);
    EXPECT_EQ(common::SortArtAusWerten(&g, 2), SortArt::Datum);
    EXPECT_EQ(common::SortArtAusWerten(&g, 3), SortArt::Text);
    EXPECT_EQ(common::SortArtAusWerten(&g, 4), SortArt::Text);  // no values at all
    // decimal commas read as the numeric sort reads them: the column sorts as numbers
    EXPECT_EQ(common::SortArtAusWerten(&g, 5), SortArt::Zahl);
    ASSERT_TRUE(common::GridSortieren(&g, 5, false, common::SortArtAusWerten(&g, 5)));
    QStringList folge;
    for (int r = 1; r < g.RowCount(); ++r) folge << DateiPipe(1, 3, g.Cells(0, r));
    EXPECT_EQ(folge, (QStringList{"y", "x", "5"}));
}

TEST_F(GridSortTest, SortTextOfKeys) {
    EXPECT_EQ(SortierText("24.12.2009, 18:30:05  (Do)"), "20091224183005");
    // the server's date-times read with one blank before the time
    EXPECT_EQ(SortierText("24.12.2009 08:30:05"), "20091224083005");
    EXPECT_EQ(SortierText("24.12.2009"), "20091224");
    EXPECT_EQ(SortierText("45%"), "145");
    EXPECT_EQ(SortierText("%"), "100");
    EXPECT_EQ(SortierText(""), "ZZZZZZ");
    EXPECT_EQ(SortierText("Text"), "Text");
}

TEST_F(GridSortTest, CellSortMovesWholeRowsAndKeepsHiddenRowsHidden) {
    vcl::TStringGrid g(nullptr, 3, 5);
    const QStringList zeilen[] = {{"T0", "T1", "T2"}, {"c", " 3 ", "x|y"}, {"a", "1", ""}, {"b", "2", ""}, {"d", "", ""}};
    for (int r = 0; r < 5; ++r) g.setRowCells(r, zeilen[r]);
    g.setRowHeight(3, 0);  // row "b" hidden
    EXPECT_EQ(GridFunktionen(2, 2, "0", &g), "|d|||");
    EXPECT_EQ(g.RowCells(1), zeilen[2]);
    EXPECT_EQ(g.RowCells(2), zeilen[3]);
    EXPECT_EQ(g.RowCells(3), zeilen[1]);  // cells unchanged, "|" inside a cell included
    EXPECT_EQ(g.RowCells(4), zeilen[4]);
    EXPECT_EQ(g.RowHeights(2), 0);
    EXPECT_GT(g.RowHeights(3), 0);
    EXPECT_EQ(g.RowCells(0), zeilen[0]);

    vcl::TStringGrid leer(nullptr, 2, 1);
    EXPECT_EQ(GridFunktionen(20, 1, "0", &leer), "");
}

// The order the keys give, as they were first defined: the trimmed value's sort
// text, case folded, umlauts as their base letters, "ß" as "ss", compared whole;
// equal keys keep their order.
QStringList ErwarteteFolge(const QStringList& records, bool absteigend) {
    const auto falten = [](QString s) {
        s = s.toCaseFolded();
        s.replace(u'ä', u'a').replace(u'ö', u'o').replace(u'ü', u'u').replace(QStringLiteral("ß"), QStringLiteral("ss"));
        return s;
    };
    std::vector<QString> schluessel;
    for (const QString& r : records) schluessel.push_back(falten(SortierText(PipeWert(r, 1).trimmed())));
    std::vector<int> folge(size_t(records.size()));
    std::iota(folge.begin(), folge.end(), 0);
    std::stable_sort(folge.begin(), folge.end(), [&](int a, int b) {
        const int c = schluessel[size_t(a)].compare(schluessel[size_t(b)]);
        return absteigend ? c > 0 : c < 0;
    });
    QStringList namen;
    for (int i : folge) namen << PipeWert(records[i], 2);
    return namen;
}

// Long texts are folded only as far as they need to be: the order stays the one
// of their whole keys, for texts that differ early, late, only in case, beyond
// the characters of Latin-1, or not at all.
TEST_F(GridSortTest, LongTextsSortAsTheirWholeKeys) {
    const QString lang = QStringLiteral("Der Heizkörper im Büro wird seit gestern nicht mehr warm, obwohl das Thermostat ");
    const QString datum = QStringLiteral("07.03.2009, 14:05:09  (Sa)     User: kunde   PC: pc-12   Mitarbeiter: Alle ");
    const QStringList werte = {
        lang + "auf Stufe 5 steht.",
        lang + "auf Stufe 4 steht.",
        lang + "AUF STUFE 5 STEHT.",  // equal to the first but for case
        lang + "auf Stufe 5 steht.",  // the same text again
        lang + "auf Stufe 5 steht. ",
        "  " + lang + "auf Stufe 5 steht.",
        lang,
        lang.left(64),
        lang.left(65),
        lang.left(63),
        lang.left(64) + "Z",
        lang.left(64) + "ä",
        lang.left(64) + "b",
        lang + "„Abluft zu gering“ steht im Display.",  // beyond Latin-1 after the start
        lang + "„Abluft zu hoch“ steht im Display.",
        "„" + lang,                                  // ... and in it
        "„" + lang + "x",
        QString(lang).replace(u'ö', u'o'),
        QString(lang).replace(QStringLiteral("Büro"), QStringLiteral("BÜRO")),
        QString(lang).replace(QStringLiteral("seit"), QStringLiteral("Straße")),
        QString(lang).replace(QStringLiteral("seit"), QStringLiteral("Strasse")),
        QString(lang).replace(QStringLiteral("seit"), QStringLiteral("Straßf")),
        lang + "µ",
        lang + "Ω",
        lang + QString(QChar(0x7F)) + QString(QChar(0x7F)) + "nach dem Strich",  // a protected bar
        lang + "zu 45%",  // a '%': the key of a number, here of none
        "45%",
        "100%",
        datum + "Prio 100%",
        QString(70, u'%') + "7",
        QString(70, u'1') + "%",
        datum + "Auftrag 12 eingetragen",
        datum + "Auftrag 9 eingetragen",
        QString(datum).replace(QStringLiteral("14:05:09"), QStringLiteral("14:05:08")) + "Auftrag 12",
        datum.left(30),
        // a dated long text with few digits in its start: its key goes on after the start
        QStringLiteral("07.03.2009 Heizung im Flur ausgefallen, bitte dringend nachsehen und melden, Raum 9"),
        QStringLiteral("07.03.2009 Heizung im Flur ausgefallen, bitte dringend nachsehen und melden, Raum 12"),
        "07.03.2009 Licht 5",
        "07.03.2009",
        "",
        "   ",
        "Äpfel",
        "apfel",
        "Zeta",
        "10",
        "9",
        // short texts keyed from their bytes too: spaces of the code page at the
        // ends, a date's dots, a character beyond Latin-1, a protected bar
        QStringLiteral("\u00A0Zeta\u00A0"),
        "ab.cd.ef",
        "€ 5",
        "kurz" + QString(QChar(0x7F)) + QString(QChar(0x7F)) + "x",
    };
    QStringList records;
    for (int i = 0; i < werte.size(); ++i) records << "|" + werte[i] + "|" + QString::number(i) + "|";
    // many long texts alike up to about where their keys are cut
    QRandomGenerator zufall(4711);
    const QStringList teile = {"a", "A", "ä", "ss", "ß", " ", "1", "."};
    for (int i = 0; i < 400; ++i) {
        QString t = lang.left(56 + int(zufall.bounded(12)));
        for (int k = int(zufall.bounded(6)); k > 0; --k) t += teile[int(zufall.bounded(teile.size()))];
        records << "|" + t + "|" + QString::number(werte.size() + i) + "|";
    }
    for (const bool absteigend : {false, true}) {
        SCOPED_TRACE(absteigend);
        vcl::TStringGrid g(nullptr, 2, 1);
        fuellen(g, records);
        GridFunktionen(20, 1, absteigend ? "-1" : "0", &g);
        EXPECT_EQ(namen(g), ErwarteteFolge(records, absteigend));
    }
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

// how long it takes is measured in bench/bench_sortieren.cpp
TEST_F(GridSortTest, HundredThousandRowsEndInOrder) {
    vcl::TStringGrid g(nullptr, 1, 1);
    const int n = 100000;
    g.reserveRows(n + 1);
    g.setRowCount(n + 1);
    auto* zufall = QRandomGenerator::global();
    for (int r = 1; r <= n; ++r)
        g.setCell(0, r, QStringLiteral("|%1|%2.%3.20%4, 10:00:00|")
                            .arg(r)
                            .arg(zufall->bounded(1, 29), 2, 10, QChar('0'))
                            .arg(zufall->bounded(1, 13), 2, 10, QChar('0'))
                            .arg(zufall->bounded(10, 30)));
    GridFunktionen(20, 2, "0", &g);
    ASSERT_EQ(g.RowCount(), n + 1);
    for (int r = 2; r <= n; ++r)
        ASSERT_LE(SortierText(DateiPipe(1, 2, g.Cells(0, r - 1))), SortierText(DateiPipe(1, 2, g.Cells(0, r))));
}

// ---- scrolling

TEST_F(GridSortTest, ScrollingNeedsDataAndAMarkedRow) {
    vcl::TStringGrid g(nullptr, 2, 1);
    GridFunktionen(31, 1, "", &g);
    GridFunktionen(30, 1, "", &g);
    EXPECT_EQ(svc.count("MessageBox"), 0);

    g.setRowCount(3);
    g.resize(300, 300);
    g.setRow(0);
    GridFunktionen(30, 0, "", &g);
    EXPECT_EQ(svc.lastMessage(), "Markieren Sie erst einen Datensatz.");
    svc.clear();
    g.setRow(1);
    GridFunktionen(30, 0, "", &g);
    EXPECT_EQ(svc.count("MessageBox"), 0);
    GridFunktionen(31, 1, "", &g);
    EXPECT_EQ(svc.lastMessage(), "Der letzte Datensatz ist bereits sichtbar.\rFunktion daher nicht notwendig.");
}

}  // namespace
}  // namespace tk::test
