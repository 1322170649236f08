// Rules of the tables page: the sort entries shown for an order list, what a
// drop does, and the order list that storing builds.
#include <gtest/gtest.h>

#include "orders/config/spaltenlayout.h"

namespace {

using namespace kortavel::spaltenlayout;

TEST(Spaltenlayout, SortListShowsTheOrderWithTitlesAndLeavesOutTheDataGridsFixedFields) {
    const QString titel = "|Nr|Auftrag|Datum|Status||";
    struct Fall {
        int layout;
        QString reihenfolge;
        int anzahl;
        QStringList erwartet;
    } faelle[] = {
        // missing and non-numeric entries stand for their own position; an empty title shows "?"
        {kAuftragListe, "|3|x|", 4, {"003  Datum", "002  Auftrag", "003  Datum", "004  Status"}},
        {kAdressen, "|2|1|", 2, {"002  Auftrag", "001  Nr"}},
        {kAuftragListe, "|5|12|", 2, {"005  ?", "012  ?"}},
        // the data grid offers neither its fixed fields nor the excluded ones
        {kAuftragDaten, "|1|3|4|28|2|35|", 6, {"004  Status", "002  Auftrag"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.reihenfolge.toStdString());
        EXPECT_EQ(SortListe(f.layout, f.reihenfolge, f.anzahl, titel), f.erwartet);
    }
}

TEST(Spaltenlayout, DropMovesOrSwapsOnlyBetweenTwoEntries) {
    const QStringList start{"a", "b", "c", "d"};
    struct Fall {
        int von, nach;
        bool tauschen;
        QStringList erwartet;
        int last1, last2;
    } faelle[] = {
        {0, 2, false, {"b", "c", "a", "d"}, 3, -1},
        {3, 0, false, {"d", "a", "b", "c"}, 1, -1},
        {0, 2, true, {"c", "b", "a", "d"}, 1, 3},
        {3, 1, true, {"a", "d", "c", "b"}, 4, 2},
        // onto itself, below the last entry, nothing selected: no change, marks kept
        {1, 1, false, start, 7, 8},
        {1, 4, true, start, 7, 8},
        {-1, 2, false, start, 7, 8},
        {4, 0, false, start, 7, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.von << " -> " << f.nach << (f.tauschen ? " swap" : " move"));
        QStringList l = start;
        int last1 = 7, last2 = 8;
        const bool geaendert = Ablegen(l, f.von, f.nach, f.tauschen, last1, last2);
        EXPECT_EQ(geaendert, l != start);
        EXPECT_EQ(l, f.erwartet);
        EXPECT_EQ(last1, f.last1);
        EXPECT_EQ(last2, f.last2);
    }
    QStringList leer;
    int last1 = -1, last2 = -1;
    EXPECT_FALSE(Ablegen(leer, 0, 0, false, last1, last2));
}

TEST(Spaltenlayout, StoringBuildsTheOrderListWithTheDataGridsFixedFieldsFirst) {
    EXPECT_EQ(Reihenfolge(kAuftragListe, {"003  Datum", "xyz", "001  Nr"}), ",3,2,1,");
    EXPECT_EQ(Reihenfolge(kAuftragDaten, {"004  Status", "002  Auftrag"}), ",1,3,7,6,14,10,29,4,2,");
    // whatever the entries hold, the fixed fields stand first once and excluded ones stay out
    EXPECT_EQ(Reihenfolge(kAuftragDaten, {"014  x", "004  Status", "031  y", "001  Nr"}), ",1,3,7,6,14,10,29,4,");
    EXPECT_EQ(StandardReihenfolge(kAdressen, 21), ",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,");
    EXPECT_EQ(StandardReihenfolge(kAuftragDaten, 40), kStandardDaten);

    // the data grid's stored list round-trips through the page without its fixed fields changing
    const QString gespeichert = PipeForm(Reihenfolge(kAuftragDaten, SortListe(kAuftragDaten, PipeForm(kStandardDaten), 30, "")));
    EXPECT_EQ(gespeichert, "|1|3|7|6|14|10|29|4|5|9|2|8|18|15|12|11|16|19|13|17|22|21|20|23|24|25|26|27|");
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(FeldAn(gespeichert, k), FeldAn(PipeForm(kStandardDaten), k));

    EXPECT_EQ(LayoutEintrag(kAuftragListe, "|1|3|"),
              "|Aufträge - Reiter 'Liste'             |,1,3,|Reserve|Form1->frm1_grd1_Liste        ||");
    EXPECT_EQ(SortEintrag(7, ""), "007  ?");
    EXPECT_EQ(SortNummer("012  Titel"), 12);
    EXPECT_EQ(SortNummer("abc  Titel"), -1);
}

TEST(Spaltenlayout, WidthsFollowTheFieldEachColumnNowShows) {
    const QString zeile = "|Auftrag_Breite|10|20|x|40|";
    // column 0 shows field 4, column 1 field 3 (no number), column 2 field 9 (beyond the row), column 3 its own
    EXPECT_EQ(Breiten(zeile, "|4|3|9|", {1, 2, 3, 4}), (QList<int>{40, 2, 3, 40}));
    EXPECT_EQ(Breiten(zeile, "|2|1|", {1, 2}), (QList<int>{20, 10}));
}

}  // namespace
