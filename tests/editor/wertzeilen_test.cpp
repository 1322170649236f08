// The several-line input with values on very long lines: each is shown in rows
// the text layout can handle at every key, and given back exactly, with the
// keys acting on the value's characters where two rows join.

#include "editor/dialogs/wertzeilen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace pelsamo;

namespace {

// The longest row the layout holds, without its break.
int LaengsteZeile(const WertText& t) {
    int n = 0;
    for (QTextBlock b = t.document()->begin(); b.isValid(); b = b.next()) n = qMax(n, b.length() - 1);
    return n;
}

// Where `nachher` differs first from `vorher`.
qsizetype ErsterUnterschied(const QString& vorher, const QString& nachher) {
    qsizetype i = 0;
    while (i < vorher.size() && i < nachher.size() && vorher[i] == nachher[i]) ++i;
    return i;
}

// A value opens whole; a click into the middle of the lines scrolled to their
// middle and a key typed there change it by that one character.
TEST(WertZeilen, ValuesComeBackExactlyWithAKeyTypedInTheMiddle) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    struct Fall {
        const char* name;
        QString wert;
    };
    const Fall faelle[] = {
        // three code units a character: the joins of rows fall between the halves of a character, too
        {"a megabyte on one line", (QStringLiteral("a") + emoji).repeated(349526)},
        {"a megabyte around a CR LF", QString(524288, u'x') + "\r\n" + QString(524288, u'y')},
        {"CR LF and blanks at the ends", QStringLiteral("  Regal 1 \r\nFach 2\r\n  ")},
        {"umlauts and four-byte characters", QString::fromUtf8("äöü ß € ") + emoji + "\n" + emoji},
        {"an empty value", QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        WertText t;
        t.setWordWrap(false);
        t.resize(406, 138);
        t.show();
        ASSERT_TRUE(t.setWert(f.wert));
        EXPECT_EQ(t.Wert(), f.wert);
        EXPECT_LE(LaengsteZeile(t), kZeilenStueck + 1);

        t.verticalScrollBar()->setValue(t.verticalScrollBar()->maximum() / 2);
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.viewport()->rect().center());
        QTest::keyClick(&t, '#');
        const QString neu = t.Wert();
        const qsizetype i = ErsterUnterschied(f.wert, neu);
        EXPECT_EQ(neu, QString(f.wert).insert(i, u'#'));
        if (f.wert.size() > 100000) {
            EXPECT_GT(i, f.wert.size() / 4);
            EXPECT_LT(i, f.wert.size() * 3 / 4);
        }
    }
}

// Where two rows of one line join, the keys act on the value's characters as
// in any line: Backspace and Delete take the character beyond the join, the
// arrows step over it, a cut holds the characters and a paste brings them
// back, an undone key leaves the value as it was.
TEST(WertZeilen, KeysActOnTheValueWhereTwoRowsJoin) {
    // the first row ends with "aX", the second begins with "Yb"
    const QString vorn(kZeilenStueck - 2, u'a'), hinten(1500, u'b');
    const QString wert = vorn + "aXYb" + hinten;
    struct Fall {
        std::vector<std::pair<int, Qt::KeyboardModifiers>> tasten;
        const char* mitte;       // what stands for "aXYb" afterwards
        const char* ablage;      // the clipboard afterwards, when a key put something there
    };
    const Qt::KeyboardModifiers ohne{}, shift = Qt::ShiftModifier, strg = Qt::ControlModifier;
    const Fall faelle[] = {
        {{{Qt::Key_Down, ohne}, {Qt::Key_Backspace, ohne}}, "aYb", nullptr},
        {{{Qt::Key_End, ohne}, {Qt::Key_Delete, ohne}}, "aXb", nullptr},
        {{{Qt::Key_Down, ohne}, {Qt::Key_Left, ohne}, {Qt::Key_NumberSign, ohne}}, "a#XYb", nullptr},
        {{{Qt::Key_End, ohne}, {Qt::Key_Right, ohne}, {Qt::Key_NumberSign, ohne}}, "aXY#b", nullptr},
        {{{Qt::Key_Down, ohne}, {Qt::Key_Backspace, ohne}, {Qt::Key_Z, strg}}, "aXYb", nullptr},
        {{{Qt::Key_Down, ohne}, {Qt::Key_Left, ohne}, {Qt::Key_Left, ohne}, {Qt::Key_Right, shift},
          {Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_X, strg}},
         "b", "aXY"},
        {{{Qt::Key_Down, ohne}, {Qt::Key_Left, ohne}, {Qt::Key_Left, ohne}, {Qt::Key_Right, shift},
          {Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_X, strg}, {Qt::Key_V, strg}},
         "aXYb", "aXY"},
        {{{Qt::Key_End, ohne}, {Qt::Key_Left, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift},
          {Qt::Key_C, strg}},
         "aXYb", "Y"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.mitte);
        QGuiApplication::clipboard()->clear();
        WertText t;
        t.setWordWrap(false);
        ASSERT_TRUE(t.setWert(wert));
        ASSERT_GT(t.document()->blockCount(), 1);
        for (const auto& [taste, mod] : f.tasten) {
            if (taste == Qt::Key_NumberSign)
                QTest::keyClick(&t, '#');
            else
                QTest::keyClick(&t, Qt::Key(taste), mod);
        }
        EXPECT_EQ(t.Wert(), vorn + QString::fromLatin1(f.mitte) + hinten);
        if (f.ablage) {
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(f.ablage));
        }
    }

    // a long text pasted keeps its breaks and every character, in rows
    const QString eingefuegt = QString(2500, u'p') + "\r\n" + QString(10, u'q') + "\n";
    QGuiApplication::clipboard()->setText(eingefuegt);
    WertText t;
    ASSERT_TRUE(t.setWert(QStringLiteral("ab")));
    QTest::keyClick(&t, Qt::Key_Right);
    QTest::keyClick(&t, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.Wert(), "a" + eingefuegt + "b");
    EXPECT_LE(LaengsteZeile(t), kZeilenStueck + 1);
}

}  // namespace
