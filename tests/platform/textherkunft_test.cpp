// A rich edit's record of where each character came from, through keys, a typed
// selection, a change of colour, undo and redo, the program's own insertions and a
// copy of the text into another editor.
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "platform/components_richedit.h"
#include "platform/textherkunft.h"

namespace {

using vcl::TextHerkunft;
constexpr int T = TextHerkunft::kGetippt, E = TextHerkunft::kEigen;

void Cursor(vcl::TRichEdit& rtf, int von, int bis = -1) {
    QTextCursor c = rtf.textCursor();
    c.setPosition(von);
    if (bis >= 0) c.setPosition(bis, QTextCursor::KeepAnchor);
    rtf.setTextCursor(c);
}

TEST(TextHerkunft, FollowsEveryChangeAsItHappens) {
    vcl::TRichEdit rtf;
    rtf.setText("ab\nab");
    TextHerkunft& h = TextHerkunft::Von(rtf.document());
    h.Geladen();
    EXPECT_EQ(h.Liste(), QList<int>({0, 1, 2, 3, 4}));

    // a key before an equal character: the new one is the typed one
    Cursor(rtf, 3);
    QTest::keyClick(&rtf, Qt::Key_A);
    EXPECT_EQ(h.Liste(), QList<int>({0, 1, 2, T, 3, 4}));
    // a selection typed over: typed, every character, also one typed as it was
    Cursor(rtf, 0, 2);
    QTest::keyClicks(&rtf, "Ab");
    EXPECT_EQ(h.Liste(), QList<int>({T, T, 2, T, 3, 4}));
    // a colour changes no origin
    rtf.SelectAll();
    rtf.setSelColor(0x0000FF);
    EXPECT_EQ(h.Liste(), QList<int>({T, T, 2, T, 3, 4}));
    // a line break deleted, brought back by undo and gone again by redo: the record of each state
    Cursor(rtf, 2);
    QTest::keyClick(&rtf, Qt::Key_Delete);
    EXPECT_EQ(h.Liste(), QList<int>({T, T, T, 3, 4}));
    QTest::keyClick(&rtf, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rtf.Text(), "Ab\naab");
    EXPECT_EQ(h.Liste(), QList<int>({T, T, 2, T, 3, 4}));
    QTest::keyClick(&rtf, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(rtf.Text(), "Abaab");
    EXPECT_EQ(h.Liste(), QList<int>({T, T, T, 3, 4}));
    QTest::keyClick(&rtf, Qt::Key_Z, Qt::ControlModifier);
    // the program's own text
    {
        const TextHerkunft::Eigen eigen(h);
        Cursor(rtf, 6);
        rtf.textCursor().insertText("\r\n<x>");
    }
    Cursor(rtf, 10);
    QTest::keyClick(&rtf, Qt::Key_Y);
    EXPECT_EQ(h.Liste(), QList<int>({T, T, 2, T, 3, 4, E, E, E, E, T}));

    // the text copied into another editor takes its record along; a text that differs keeps its own
    vcl::TRichEdit kopie;
    TextHerkunft& k = TextHerkunft::Von(kopie.document());
    kopie.setHtml(rtf.toHtml());
    EXPECT_TRUE(k.Uebernehmen(h));
    EXPECT_EQ(k.Liste(), h.Liste());
    kopie.setText("anders");
    EXPECT_FALSE(k.Uebernehmen(h));
    EXPECT_EQ(k.Liste().size(), 6);
}

}  // namespace
