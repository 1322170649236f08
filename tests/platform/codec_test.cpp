#include <gtest/gtest.h>

#include "platform/bytekopie.h"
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

// The one conversion every Windows-1252 writer uses: a character the code page lacks
// is one '?' (also beyond U+FFFF) and is named once, in the order first met.
TEST(Codec, CharactersOutsideTheCodePageBecomeOneQuestionMarkAndAreNamed) {
    EXPECT_EQ(ansiByte(QChar(u'\u0080')), -1);
    EXPECT_EQ(ansiByte(QChar(u'\u4E2D')), -1);
    const struct {
        QString text;
        QByteArray bytes;
        QString fremd;
    } faelle[] = {
        {"", "", ""},
        {"plain ASCII, longer than four", "plain ASCII, longer than four", ""},
        {QString::fromUtf8("äöü€–\u008F\u0090"), "\xE4\xF6\xFC\x80\x96\x8F\x90", ""},
        {QString::fromUtf8("a\u4E2Db\U0001F600c"), "a?b?c", QString::fromUtf8("\u4E2D\U0001F600")},
        {QString::fromUtf8("Zeichen ł und 😀"), "Zeichen ? und ?", QString::fromUtf8("ł😀")},
        {QString::fromUtf8("Łódź 🙂 αβγ Łódź 🙂"), "?\xF3" "d? ? ??? ?\xF3" "d? ?", QString::fromUtf8("Łź🙂αβγ")},
        {QString::fromUtf8("😀😀abcd"), "??abcd", QString::fromUtf8("😀")},
        // a lone half of a pair is one character the code page lacks
        {QString(QChar(0xD83D)) + "x" + QChar(0xDE00), "?x?", QString(QChar(0xD83D)) + QChar(0xDE00)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        QString fremd;
        EXPECT_EQ(toAnsi(f.text, &fremd), f.bytes);
        EXPECT_EQ(fremd, f.fremd);
        EXPECT_EQ(toAnsi(f.text), f.bytes);
        EXPECT_EQ(ansiFremdeZeichen(f.text), f.fremd);
        // appended behind bytes already there, naming behind names already there
        QByteArray out = "x";
        QString schon = QString::fromUtf8("ł");
        EXPECT_EQ(appendAnsi(out, f.text, &schon), f.fremd.isEmpty());
        EXPECT_EQ(out, "x" + f.bytes);
        EXPECT_EQ(schon, QString::fromUtf8("ł") + QString(f.fremd).remove(QString::fromUtf8("ł")));
    }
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

// UTF-8 into the code page's bytes, in place: every character with a byte (the
// five undefined bytes' own controls included) becomes that byte; a character
// without one, or bytes that are no UTF-8, refuse the whole text.
TEST(Codec, Utf8IntoTheCodePage) {
    const struct {
        QByteArray utf8;
        QByteArray ansi;  // "" with `geht` false: refused
        bool geht;
    } faelle[] = {
        {"", "", true},
        {"ASCII only, longer than eight bytes", "ASCII only, longer than eight bytes", true},
        {"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 5", "Gr\xF6\xDF" "e \x80 5", true},
        {"\xC2\x8F\xC2\x90\xC2\x81\xC2\x8D\xC2\x9D", "\x8F\x90\x81\x8D\x9D", true},
        {"\xC2\xA6|\\ \xE2\x84\xA2\xC5\xB8", "\xA6|\\ \x99\x9F", true},
        {"\xC2\x80", "", false},              // U+0080: its byte stands for the euro
        {"Zeichen \xC5\x82", "", false},      // ł
        {"\xF0\x9F\x98\x80", "", false},      // an emoji
        {"\xC3", "", false},                  // cut off
        {"\xE0\x80\xAF", "", false},          // overlong
        {"\xFF", "", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.utf8.toHex().toStdString());
        QByteArray puffer = f.utf8;
        const qsizetype n = vcl::utf8ZuAnsi(puffer.constData(), puffer.size(), puffer.data());
        if (!f.geht) {
            EXPECT_EQ(n, -1);
            continue;
        }
        ASSERT_GE(n, 0);
        EXPECT_EQ(puffer.left(n), f.ansi);
        // the same as decoding and encoding the text
        EXPECT_EQ(vcl::toAnsi(QString::fromUtf8(f.utf8)), f.ansi);
    }
}

// The sixteen-byte steps must give what one byte at a time gives, wherever in
// a long value a character beyond ASCII, a '|' or byte 166 stands, copied
// apart and in place, with the order tables' mapping of 166 and '|' and without.
TEST(Codec, LongValuesConvertAsCharacterByCharacter) {
    const auto abgebildet = [](QByteArray b) {
        for (char& c : b) c = vcl::Abbilden166(c);
        return b;
    };
    const QByteArray stuecke[] = {"\xC3\xB6", "|", "\xC2\xA6", "\xC2\x8F", "\xC5\xA0", "\xE2\x82\xAC", "\\", "x"};
    for (int vor = 0; vor < 34; vor += 3)
        for (const QByteArray& stueck : stuecke)
            for (int nach : {0, 1, 15, 16, 17, 40}) {
                const QByteArray utf8 = QByteArray(vor, 'a') + stueck + QByteArray(nach, 'b') + stueck + "z";
                SCOPED_TRACE(utf8.toStdString());
                const QByteArray ansi = vcl::toAnsi(QString::fromUtf8(utf8));
                for (bool abbilden : {false, true}) {
                    const QByteArray soll = abbilden ? abgebildet(ansi) : ansi;
                    QByteArray ziel(utf8.size(), '#');
                    ASSERT_EQ(vcl::utf8ZuAnsi(utf8.constData(), utf8.size(), ziel.data(), abbilden), soll.size());
                    EXPECT_EQ(ziel.left(soll.size()), soll);
                    QByteArray selbst = utf8;
                    ASSERT_EQ(vcl::utf8ZuAnsi(selbst.constData(), selbst.size(), selbst.data(), abbilden), soll.size());
                    EXPECT_EQ(selbst.left(soll.size()), soll);
                }
                QByteArray kopie(ansi.size(), '#');
                vcl::Kopieren166(ansi.constData(), size_t(ansi.size()), kopie.data());
                EXPECT_EQ(kopie, abgebildet(ansi));
            }
}
