#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include <QThreadPool>

#include "platform/codec.h"
#include "platform/components.h"
#include "platform/gridzelle.h"
#include "platform/parallel.h"

#include <atomic>
#include <functional>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace vcl;

TEST(GridZelle, EveryTextComesBackAndCodePageTextsTakeOneBytePerCharacter) {
    QByteArray alleBytes;
    for (int b = 1; b < 256; ++b) alleBytes.append(char(b));
    const struct {
        QString text;
        bool breit;
    } faelle[] = {
        {QString(), false},
        {QStringLiteral("|4711|Drucker 2.OG|Offen|"), false},
        {QStringLiteral("Größe, Maße: 3 € – „gut“ … Œ š Ÿ ÿ"), false},
        {fromAnsi(alleBytes), false},                         // all 255 non-zero code page characters
        {QStringView(u"a\0b", 3).toString(), false},          // character 0 inside stays 8-bit
        {QString(QChar(0)) + QStringLiteral("x"), true},      // but not at the start: that is the marker
        {QStringLiteral("Ωmega"), true},                      // outside the code page
        {QStringLiteral("Emoji \U0001F600 and ü"), true},
    };
    QString puffer;
    for (const auto& f : faelle) {
        const QByteArray k = ZelleKompakt(f.text);
        EXPECT_EQ(ZelleBreit(k), f.breit) << qPrintable(f.text);
        if (!f.breit) {
            EXPECT_EQ(k.size(), f.text.size()) << qPrintable(f.text);
        }
        EXPECT_EQ(ZelleText(k), f.text);
        EXPECT_EQ(ZelleLesen(k, puffer).toString(), f.text);
    }
}

TEST(GridZelle, PrefixUpToTheNthBarReadsTheFirstFields) {
    const QByteArray k = ZelleKompakt(QStringLiteral("|1|zwei|drei|"));
    EXPECT_EQ(ZelleBisTrenner(k, 1), QByteArrayView("|"));
    EXPECT_EQ(ZelleBisTrenner(k, 3), QByteArrayView("|1|zwei|"));
    EXPECT_EQ(ZelleBisTrenner(k, 9), QByteArrayView(k));
    EXPECT_EQ(ZelleTrenner(k, 2), 2);
    EXPECT_EQ(ZelleTrenner(k, 4), 12);
    EXPECT_EQ(ZelleTrenner(k, 5), -1);
    // in the wide form a byte 0x7C may be half of another character: it stays whole
    const QByteArray breit = ZelleKompakt(QStringLiteral("|Ω|\u7C7C|"));
    EXPECT_EQ(ZelleBisTrenner(breit, 2), QByteArrayView(breit));
    EXPECT_EQ(ZelleTrenner(breit, 1), -1);

    // long records: bars side by side, several in one block of sixteen bytes,
    // none for a long stretch, one at a block's last byte, the last in the tail
    QString lang = QStringLiteral("|");
    for (int f = 0; f < 40; ++f) lang += QString(f * 7 % 23, QChar(u'a' + f % 26)) + u'|';
    lang += QStringLiteral("ende");
    const QByteArray l = ZelleKompakt(lang);
    qsizetype erwartet = -1;
    for (int n = 1; n <= 43; ++n) {
        erwartet = erwartet < 0 && n > 1 ? -1 : l.indexOf('|', erwartet + 1);
        EXPECT_EQ(ZelleTrenner(l, n), erwartet) << n;
    }
}

TEST(GridZelle, GridKeepsCompactCellsSharesThemAndMovesRows) {
    TStringGrid quelle(nullptr, 2, 4), ziel(nullptr, 1, 4);
    const QStringList texte = {"", "|a|Größe|", "|b|Ω|", "|c|€|"};
    for (int r = 1; r < 4; ++r) {
        quelle.setCell(0, r, texte[r]);
        quelle.setCell(1, r, QString::number(r));
    }
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ(quelle.Cells(0, r), texte[r]);
        ziel.model()->setCellBytes(0, r, quelle.model()->cellKompakt(0, r));
        EXPECT_EQ(ziel.Cells(0, r), texte[r]);
    }
    EXPECT_EQ(quelle.model()->cellBytes(0, 1).size(), texte[1].size());
    quelle.model()->permuteRows(1, {2, 0, 1});
    EXPECT_EQ(quelle.RowCells(1), QStringList({texte[3], "3"}));
    EXPECT_EQ(quelle.RowCells(2), QStringList({texte[1], "1"}));
    EXPECT_EQ(quelle.RowCells(3), QStringList({texte[2], "2"}));
    EXPECT_EQ(quelle.Cells(0, 0), QString());
}

// Further cells are kept only up to the last row that has any, and a whole
// list read takes the first column's place in one: every row operation keeps
// each row's cells together across that end, and the titles stay.
TEST(GridZelle, RowsKeepTheirCellsWhereFewHaveFurtherOnes) {
    const struct {
        const char* was;
        std::function<void(TStringGrid&)> aendern;
        QStringList zeilen;
    } faelle[] = {
        {"nothing", [](TStringGrid&) {}, {"r0", "r1,,x1", "r2", "r3", "r4", "r5"}},
        {"moveRow into the rows with further cells", [](TStringGrid& g) { g.MoveRow(4, 1); },
         {"r0", "r4", "r1,,x1", "r2", "r3", "r5"}},
        {"moveRow out of them", [](TStringGrid& g) { g.MoveRow(1, 5); }, {"r0", "r2", "r3", "r4", "r5", "r1,,x1"}},
        {"permuteRows", [](TStringGrid& g) { g.model()->permuteRows(1, {4, 3, 2, 1, 0}); },
         {"r0", "r5", "r4", "r3", "r2", "r1,,x1"}},
        {"InsertRow", [](TStringGrid& g) { g.InsertRow(1); }, {"r0", "", "r1,,x1", "r2", "r3", "r4", "r5"}},
        {"DeleteRow", [](TStringGrid& g) { g.DeleteRow(1); }, {"r0", "r2", "r3", "r4", "r5"}},
        {"setCell on the last row", [](TStringGrid& g) { g.setCell(1, 5, "y"); },
         {"r0", "r1,,x1", "r2", "r3", "r4", "r5,y"}},
        {"fewer rows and more again", [](TStringGrid& g) { g.setRowCount(1); g.setRowCount(3); }, {"r0", "", ""}},
        {"the first column read anew",
         [](TStringGrid& g) {
             std::vector<QByteArray> spalte{QByteArray()};
             for (int r = 1; r < 6; ++r) spalte.push_back(ZelleKompakt(QStringLiteral("n%1").arg(r)));
             const std::vector<QByteArray> alt = g.model()->ersteSpalteTauschen(std::move(spalte));
             ASSERT_EQ(alt.size(), 6u);
             EXPECT_EQ(ZelleText(alt[3]), "r3");
             EXPECT_THROW(g.model()->ersteSpalteTauschen(std::vector<QByteArray>(5)), std::invalid_argument);
         },
         {"r0", "n1,,x1", "n2", "n3", "n4", "n5"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        TStringGrid g(nullptr, 3, 6);
        for (int r = 0; r < 6; ++r) g.setCell(0, r, QStringLiteral("r%1").arg(r));
        g.setCell(2, 1, "x1");
        f.aendern(g);
        QStringList zeilen;
        for (int r = 0; r < g.RowCount(); ++r) zeilen << g.RowCells(r).join(',');
        EXPECT_EQ(zeilen, f.zeilen);
    }
}

// Work derived from a grid's rows is trusted while the stand stays: every
// change of a row or a cell must move it, writes that change nothing need not.
TEST(GridZelle, StandMovesWithEveryChangeOfTheRows) {
    TStringGrid g(nullptr, 3, 4);
    for (int r = 0; r < 4; ++r) {
        g.setCell(0, r, QStringLiteral("|z%1|").arg(r));
        g.setCell(2, r, QString::number(r));
    }
    StringGridModel* m = g.model();
    const struct {
        const char* was;
        std::function<void()> aendern;
    } faelle[] = {
        {"setCell", [&] { g.setCell(0, 1, "|neu|"); }},
        {"setCell in a new column", [&] { g.setCell(1, 2, "x"); }},
        {"setCellBytes", [&] { m->setCellBytes(0, 2, QByteArray("|roh|")); }},
        {"setRowCells", [&] { g.setRowCells(3, {"|a|", "b"}); }},
        {"insertRow", [&] { g.InsertRow(1); }},
        {"removeRow", [&] { g.DeleteRow(1); }},
        {"moveRow", [&] { m->moveRow(1, 3); }},
        {"permuteRows", [&] { m->permuteRows(1, {1, 0}); }},
        {"setRowCount", [&] { g.setRowCount(6); }},
        {"setColCount dropping cells", [&] { g.setColCount(2); }},
    };
    for (const auto& f : faelle) {
        const quint64 vorher = m->stand();
        f.aendern();
        EXPECT_GT(m->stand(), vorher) << f.was;
    }
    const quint64 vorher = m->stand();
    g.setCell(0, 1, g.Cells(0, 1));
    g.setColCount(5);
    g.setRowCount(g.RowCount());
    EXPECT_EQ(m->stand(), vorher);
}

TEST(Parallel, RangesCoverEveryItemOnceInOrderAndErrorsComeBack) {
    for (const int anzahl : {0, 1, 8191, 8192, 100000}) {
        const int teile = ParallelTeile(anzahl);
        std::vector<std::vector<int>> gesehen(static_cast<size_t>(teile));
        ParallelBereiche(anzahl, [&](int von, int bis, int nr) {
            for (int i = von; i < bis; ++i) gesehen[size_t(nr)].push_back(i);
        });
        std::vector<int> alle;
        for (const auto& g : gesehen) alle.insert(alle.end(), g.begin(), g.end());
        ASSERT_EQ(int(alle.size()), anzahl);
        for (int i = 0; i < anzahl; ++i) ASSERT_EQ(alle[size_t(i)], i);
    }
    std::atomic<int> laeufe{0};
    EXPECT_THROW(ParallelBereiche(100000, [&](int, int, int nr) {
                     ++laeufe;
                     if (nr == ParallelTeile(100000) - 1) throw std::runtime_error("kaputt");
                 }),
                 std::runtime_error);
    EXPECT_EQ(laeufe.load(), ParallelTeile(100000));
}

// Sorted in ranges and merged: the same order as a stable sort by the key, for
// an odd number of ranges, one range, and many equal keys.
TEST(Parallel, SortGivesTheStableOrderOfTheKeys) {
    for (const int anzahl : {0, 1, 7, 1000, 8191 * 3 + 5, 100000}) {
        std::vector<int> schluessel(static_cast<size_t>(anzahl));
        unsigned zufall = 12345;
        for (int& k : schluessel) {
            zufall = zufall * 1103515245u + 12345u;
            k = int((zufall >> 16) % 97);
        }
        std::vector<int> erwartet(static_cast<size_t>(anzahl));
        std::iota(erwartet.begin(), erwartet.end(), 0);
        std::stable_sort(erwartet.begin(), erwartet.end(),
                         [&](int a, int b) { return schluessel[size_t(a)] < schluessel[size_t(b)]; });
        // from the reversed rows, from the order itself, and from the order with
        // only its last two rows swapped
        std::vector<int> rueckwaerts(static_cast<size_t>(anzahl));
        std::iota(rueckwaerts.rbegin(), rueckwaerts.rend(), 0);
        std::vector<int> fastGeordnet = erwartet;
        if (anzahl > 1) std::swap(fastGeordnet[size_t(anzahl) - 2], fastGeordnet[size_t(anzahl) - 1]);
        for (const auto& [start, mindestens] : {std::pair{rueckwaerts, 1000}, std::pair{rueckwaerts, 8192},
                                                 std::pair{erwartet, 1000}, std::pair{fastGeordnet, 1000}}) {
            std::vector<int> folge = start;
            ParallelSortieren(
                folge,
                [&](int a, int b) {
                    const int ka = schluessel[size_t(a)], kb = schluessel[size_t(b)];
                    return ka != kb ? ka < kb : a < b;
                },
                mindestens);
            EXPECT_EQ(folge, erwartet) << anzahl << " " << mindestens;
        }
    }
}

// The loops share the program's thread pool: with every pool thread busy
// elsewhere, or called from inside a range, the caller still finishes alone.
TEST(Parallel, FinishesWhileThePoolIsBusyAndWhenNested) {
    QThreadPool* pool = QThreadPool::globalInstance();
    std::atomic<bool> frei{false};
    std::atomic<int> blockiert{0};
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([&] {
            ++blockiert;
            while (!frei) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    while (blockiert < pool->maxThreadCount()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::atomic<long long> summe{0};
    ParallelBereiche(100000, [&](int von, int bis, int) {
        ParallelBereiche(bis - von, [&](int a, int b, int) {
            for (int i = a; i < b; ++i) summe += von + i;
        }, 1000);
    });
    EXPECT_EQ(summe.load(), 100000LL * 99999 / 2);
    frei = true;
    pool->waitForDone();
}
