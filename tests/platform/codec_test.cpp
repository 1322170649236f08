#include <gtest/gtest.h>

#include "platform/codec.h"

using namespace vcl;

TEST(Codec, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = fromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(ansiByte(ansiChar(uchar(b))), b) << b;
        EXPECT_EQ(text.at(b), ansiChar(uchar(b))) << b;
    }
}

TEST(Codec, KnownCharacters) {
    struct Case {
        uchar byte;
        char16_t ch;
    } cases[] = {
        {0x41, u'A'},     {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'},
        {0x90, u'\u0090'}, {0x9D, u'\u009D'}, {0x9F, u'\u0178'}, {0xA6, u'\u00A6'}, {0xB0, u'\u00B0'},
        {0xD7, u'\u00D7'}, {0xE4, u'ä'},      {0xDF, u'ß'},      {0x96, u'\u2013'}, {0x84, u'\u201E'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansiChar(c.byte), QChar(c.ch)) << int(c.byte);
        EXPECT_EQ(ansiByte(QChar(c.ch)), int(c.byte)) << int(c.byte);
    }
}

TEST(Codec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(ansiByte(QChar(u'\u0080')), -1);
    EXPECT_EQ(ansiByte(QChar(u'\u4E2D')), -1);
    // One '?' per character, also for a character outside the BMP.
    EXPECT_EQ(toAnsi(QString::fromUtf8("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
}

TEST(Codec, FileTextDetection) {
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBF[Auftr\xC3\xA4ge]", QString::fromUtf8("[Aufträge]")},   // BOM
        {"[Auftr\xC3\xA4ge]", QString::fromUtf8("[Aufträge]")},               // clean UTF-8
        {"[Auftr\xE4ge]", QString::fromUtf8("[Aufträge]")},                   // Windows-1252
        {"x\x8F\x90y", QString::fromUtf16(u"x\u008F\u0090y")},                // markers are not UTF-8
        {"\xC3", QString::fromUtf16(u"\u00C3")},                             // truncated sequence
    };
    for (const Case& c : cases) EXPECT_EQ(fromAnsiOrUtf8(c.bytes), c.text) << c.bytes.toHex().constData();
}
