/*
 * Checks how TextRTF appends text to a rich edit used as a log. Its first argument sets both the
 * prefix and the number of empty lines that follow, and the font arguments format that one entry
 * only. The tests read the result back through the control's lines and paragraph formats, and
 * expect no message box, even for a target that is refused.
 */
#include "common/textrtf.h"

#include "common/maincontext.h"
#include "platform/components.h"
#include "tests/support/test_fixture.h"

#include <gtest/gtest.h>

using common::TextRTF;

namespace {

class TextRTFTest : public tk::test::ServicesFixture {
protected:
    // GoogleTest builds a new fixture for each test, so the log starts empty and exact line counts
    // hold.
    vcl::TRichEdit log;
};

TEST_F(TextRTFTest, LinesAndStampPrefix) {
    // defaultNow: Saturday 07.03.2009 14:05:09
    const QString stempel = QStringLiteral("07.03.2009, 14:05:09  (Sa)    ");
    struct Fall {
        int lines;
        QString text;
        QStringList erwartet;
    };
    // From 100 on, the stamp replaces the single leading blank and the rest counts the empty
    // lines: 103 gives the stamped text plus three. Empty text still writes its prefix.
    const std::vector<Fall> faelle = {
        {0, "\tDatenbank verbunden => ", {" \tDatenbank verbunden => "}},
        {2, "zwei", {" zwei", "", ""}},
        {100, "Start", {stempel + "Start"}},
        {103, "Ende", {stempel + "Ende", "", "", ""}},
        {0, "", {" "}},
        {100, "", {stempel}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.lines);
        vcl::TRichEdit frisch;
        EXPECT_TRUE(TextRTF(f.lines, 0, 10, "Arial", -1, &frisch, f.text));
        EXPECT_EQ(frisch.Lines(), f.erwartet);
    }

    // Lines only ever accumulate at the end.
    ASSERT_TRUE(TextRTF(1, 0, 10, "Arial", -1, &log, "eins"));
    ASSERT_TRUE(TextRTF(100, 0, 10, "Arial", -1, &log, "zwei"));
    EXPECT_EQ(log.Lines(), (QStringList{" eins", "", stempel + "zwei"}));
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(TextRTFTest, EachLineKeepsItsFontSizeColourAndStyle) {
    struct Fall {
        int colour, size;
        QString font;
        int style;
        QString wantFont;
        int wantSize, wantStyle;
    };
    // An empty font name and size 0 fall back to Courier New 8. Styles 0 to 3 each pick one
    // attribute; -1 and 4 both give regular.
    const std::vector<Fall> faelle = {
        {255, 0, "", 0, "Courier New", 8, vcl::fsBold},
        {8388608, 10, "Arial", 1, "Arial", 10, vcl::fsItalic},
        {32768, 12, "Times New Roman", 2, "Times New Roman", 12, vcl::fsUnderline},
        {8421504, 9, "Arial", 3, "Arial", 9, vcl::fsStrikeOut},
        {16711680, 10, "Arial", -1, "Arial", 10, vcl::fsRegular},
        {0, 10, "Arial", 4, "Arial", 10, vcl::fsRegular},
    };
    for (const Fall& f : faelle) ASSERT_TRUE(TextRTF(1, f.colour, f.size, f.font, f.style, &log, "x"));
    ASSERT_EQ(log.LineCount(), int(faelle.size()) * 2);
    for (int i = 0; i < int(faelle.size()); ++i) {
        SCOPED_TRACE(i);
        const Fall& f = faelle[size_t(i)];
        for (int zeile : {2 * i, 2 * i + 1}) {  // the empty line carries the format too
            EXPECT_EQ(log.ParagraphColor(zeile), f.colour);
            EXPECT_EQ(log.ParagraphFont(zeile), f.wantFont);
            EXPECT_EQ(log.ParagraphSize(zeile), f.wantSize);
            EXPECT_EQ(log.ParagraphStyle(zeile), f.wantStyle);
        }
    }
}

TEST_F(TextRTFTest, OtherTargetsWriteNothingAndStaySilent) {
    vcl::TListBox liste;
    vcl::TMemo memo;
    EXPECT_FALSE(TextRTF(0, 0, 10, "Arial", -1, &liste, "x"));
    EXPECT_FALSE(TextRTF(0, 0, 10, "Arial", -1, &memo, "x"));
    EXPECT_FALSE(TextRTF(0, 0, 10, "Arial", -1, nullptr, "x"));
    EXPECT_EQ(liste.count(), 0);
    EXPECT_TRUE(memo.toPlainText().isEmpty());
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

// A log collects thousands of lines, each kept as written (shown, so that
// layout and scrolling take part); the cost of a line is measured in
// bench/bench_protokoll.cpp.
TEST_F(TextRTFTest, ALongLogKeepsEveryLine) {
    log.resize(600, 300);
    log.show();
    // 100 adds no empty line, so 3500 calls give exactly 3500 lines.
    for (int i = 0; i < 3500; ++i) TextRTF(100, 255, 8, "Arial", -1, &log, "\tZeile " + QString::number(i));
    ASSERT_EQ(log.LineCount(), 3500);
    EXPECT_TRUE(log.Lines().at(0).endsWith("\tZeile 0"));
    EXPECT_TRUE(log.Lines().at(3499).endsWith("\tZeile 3499"));
}

}  // namespace
