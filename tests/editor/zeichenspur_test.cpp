// The input's trail of which loaded character each shown one stands for: a change
// keeps the origin of every character it did not take, also among characters shown
// alike, and says so where it cannot be told.

#include "editor/dialogs/zeichenspur.h"

#include "editor/dialogs/wertzeilen.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using pelsamo::kGetippt;
using pelsamo::kUnbekannt;
using pelsamo::ZeichenSpur;

namespace {

constexpr int T = kGetippt, U = kUnbekannt;
const QString F = QStringLiteral(u"\uFFFD");

TEST(ZeichenSpur, AChangeKeepsTheOriginOfEveryCharacterItDidNotTake) {
    struct Schritt {
        QString neu;
        qsizetype ende;
        qsizetype anfang = -1;
    };
    struct Fall {
        const char* name;
        QString alt;
        std::vector<Schritt> schritte;
        QList<int> herkunft;
    };
    const std::vector<Fall> faelle = {
        {"Delete in a run alike", "A" + F + F + F, {{"A" + F + F, 2}}, {0, 1, 3}},
        {"Backspace in a run alike", "A" + F + F + F, {{"A" + F + F, 1}}, {0, 2, 3}},
        {"typed at both ends", "\\A\\", {{"x\\A\\", 1}, {"x\\A\\y", 5}}, {T, 0, 1, 2, T}},
        {"typed in a run alike", F + F, {{F + "x" + F, 2}}, {0, T, 1}},
        {"selection pasted over", "ABCD", {{"AZZD", 3}}, {0, T, T, 3}},
        {"pasted over a run alike", F + F + F, {{F + F + "Q", 3}}, {0, 1, T}},
        {"two places, the second before the first", "ABCDE", {{"ABCDxE", 5}, {"yABCDxE", 1}}, {T, 0, 1, 2, 3, T, 4}},
        {"emptied", "AB", {{"", 0}}, {}},
        {"no place told, one fits", "ABCD", {{"ABXCD", -1}}, {0, 1, T, 2, 3}},
        {"a place that does not fit, one fits", "ABC", {{"AXC", 0}}, {0, T, 2}},
        {"no place told in a run alike", "A" + F + F, {{"A" + F, -1}}, {U, U}},
        // both ends told: what the keys touched is typed, also where it shows as before
        {"a mark typed over with a mark", F + F + F, {{F + F + F, 2, 1}}, {0, T, 2}},
        {"a selection typed over in a run alike", "A" + F + F + F, {{"A" + F + F, 2, 1}}, {0, T, 3}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ZeichenSpur s = ZeichenSpur::Geladen(f.alt);
        for (const Schritt& k : f.schritte) s.Folgen(k.neu, k.ende, k.anfang);
        EXPECT_EQ(s.text, f.schritte.back().neu);
        EXPECT_EQ(s.herkunft, f.herkunft);
        EXPECT_EQ(s.Bekannt(), !f.herkunft.contains(U));
    }
}

// The line edit tells its changes with the cursor behind what they put in: keys,
// a paste over a selection, and undo keep the trail as the user sees it.
TEST(ZeichenSpur, ALineEditFollowsItsKeys) {
    QLineEdit zeile;
    zeile.setText("A" + F + F + F + F);
    pelsamo::SpurFolger& folger = pelsamo::ZeilenSpur(&zeile);
    folger.Setzen(ZeichenSpur::Geladen(zeile.text()));
    const ZeichenSpur& spur = folger.Spur();
    zeile.setCursorPosition(2);
    QTest::keyClick(&zeile, Qt::Key_Delete);  // takes the third
    QTest::keyClick(&zeile, Qt::Key_Backspace);  // takes the second
    EXPECT_EQ(spur.herkunft, (QList<int>{0, 3, 4}));
    QTest::keyClick(&zeile, Qt::Key_End);
    QTest::keyClick(&zeile, Qt::Key_X);
    QTest::keyClick(&zeile, Qt::Key_Home);
    QTest::keyClick(&zeile, Qt::Key_Y);
    EXPECT_EQ(spur.text, "yA" + F + F + "x");
    EXPECT_EQ(spur.herkunft, (QList<int>{T, 0, 3, 4, T}));
    // select the two marks and type over them
    zeile.setSelection(2, 2);
    QTest::keyClick(&zeile, Qt::Key_Z);
    EXPECT_EQ(spur.herkunft, (QList<int>{T, 0, T, T}));
    // undo brings back the marks as they were, and redo takes them again
    QTest::keyClick(&zeile, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(spur.text, "yA" + F + F + "x");
    EXPECT_EQ(spur.herkunft, (QList<int>{T, 0, 3, 4, T}));
    QTest::keyClick(&zeile, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(spur.herkunft, (QList<int>{T, 0, T, T}));
}

// A change that passes through a text an earlier state showed keeps its own trail:
// after Delete and its undo, Backspace at the end takes the last mark, not the one
// deleted first. Undo and redo, by their keys and by the input's menu, bring back
// the trail of the state they restore, in the line edit and in the several-line input.
TEST(ZeichenSpur, UndoAndRedoBringBackTheTrailOfTheStateTheyRestore) {
    QLineEdit zeile;
    pelsamo::WertText text;
    struct Eingabe {
        QWidget* w;
        pelsamo::SpurFolger* folger;
    };
    const QString wert = "A" + F + F + F + F + F;
    zeile.setText(wert);
    ASSERT_TRUE(text.setWert(wert));
    const std::vector<Eingabe> eingaben = {{&zeile, &pelsamo::ZeilenSpur(&zeile)}, {&text, &text.Spur()}};
    for (const Eingabe& e : eingaben) {
        SCOPED_TRACE(e.w->metaObject()->className());
        e.folger->Setzen(ZeichenSpur::Geladen(wert));
        const ZeichenSpur& spur = e.folger->Spur();
        // the menu's actions, as the input shows them on a right click
        const auto menue = [&](int nr) {
            QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(2, 2), e.w->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(qobject_cast<QTextEdit*>(e.w) ? static_cast<QTextEdit*>(e.w)->viewport() : e.w,
                                    &klick);
            QMenu* m = e.w->findChild<QMenu*>();
            ASSERT_TRUE(m);
            m->actions().at(nr)->trigger();
            delete m;
        };
        QTest::keyClick(e.w, Qt::Key_Home);
        QTest::keyClick(e.w, Qt::Key_Right);
        QTest::keyClick(e.w, Qt::Key_Delete);
        EXPECT_EQ(spur.herkunft, (QList<int>{0, 2, 3, 4, 5}));
        QTest::keyClick(e.w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(spur.herkunft, (QList<int>{0, 1, 2, 3, 4, 5}));
        QTest::keyClick(e.w, Qt::Key_End);
        QTest::keyClick(e.w, Qt::Key_Backspace);
        EXPECT_EQ(spur.herkunft, (QList<int>{0, 1, 2, 3, 4}));
        ASSERT_NO_FATAL_FAILURE(menue(0));  // undo
        EXPECT_EQ(spur.herkunft, (QList<int>{0, 1, 2, 3, 4, 5}));
        ASSERT_NO_FATAL_FAILURE(menue(1));  // redo
        EXPECT_EQ(spur.herkunft, (QList<int>{0, 1, 2, 3, 4}));
        QTest::keyClick(e.w, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(e.w, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(spur.herkunft, (QList<int>{0, 1, 2, 3, 4}));
        // the Delete undone is gone with the Backspace: one step to undo
        QTest::keyClick(e.w, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(e.w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(spur.text, wert);
        EXPECT_EQ(spur.herkunft, (QList<int>{0, 1, 2, 3, 4, 5}));
        QTest::keyClick(e.w, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(spur.herkunft, (QList<int>{0, 1, 2, 3, 4}));
    }
}

}  // namespace
