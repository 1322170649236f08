#include "common/codierer.h"

#include "platform/codec.h"

#include <gtest/gtest.h>

using common::Codierer;

namespace {

QString Bytes(std::initializer_list<int> werte) {
    QByteArray b;
    for (int w : werte) b.append(char(w));
    return vcl::fromAnsi(b);
}

// Every byte value 1..255 once at each position class (p mod 3).
QString AlleBytes() {
    QByteArray b;
    for (int runde = 0; runde < 3; ++runde) {
        for (int w = 1; w <= 255; ++w) b.append(char(w));
        b.append('A');  // shifts the next round by one position
    }
    return vcl::fromAnsi(b);
}

TEST(Codierer, ShiftsEachBytePerPosition) {
    // steps offset + 1, offset + 2, offset, repeating
    EXPECT_EQ(Codierer(2, 0, QStringLiteral("abc")), QStringLiteral("bdc"));
    EXPECT_EQ(Codierer(2, 5, QStringLiteral("aaaaaa")), QStringLiteral("ghfghf"));
    EXPECT_EQ(Codierer(1, 5, QStringLiteral("ghfghf")), QStringLiteral("aaaaaa"));
    // only the low 8 bits of the offset count; wrap-around is modulo 256
    EXPECT_EQ(Codierer(2, 256 + 5, QStringLiteral("aaa")), QStringLiteral("ghf"));
    EXPECT_EQ(Codierer(2, 3, Bytes({250})), Bytes({254}));
    EXPECT_EQ(Codierer(2, 5, Bytes({255})), Bytes({5}));
}

TEST(Codierer, RoundTripKeepsEveryByteAndLength) {
    const QString alle = AlleBytes();
    for (int offset : {0, 1, 2, 3, 4, 5, 6, 7, 100, 200, 253, 254, 255, 256 + 7}) {
        SCOPED_TRACE(offset);
        const QString verschluesselt = Codierer(2, offset, alle);
        ASSERT_EQ(verschluesselt.size(), alle.size());
        EXPECT_FALSE(verschluesselt.contains(QChar(0)));
        EXPECT_NE(verschluesselt, alle);
        EXPECT_EQ(Codierer(1, offset, verschluesselt), alle);
    }
}

// The byte a plain shift would turn into 0 (which would end the text) takes
// the step itself instead, a value no other byte produces.
TEST(Codierer, ByteThatWouldBecomeZeroIsKept) {
    const QString mueller = QStringLiteral("Müller");  // ü at position 2: step offset + 2 = 4 for offset 2
    const QString v = Codierer(2, 2, mueller);
    ASSERT_EQ(v.size(), 6);
    EXPECT_EQ(vcl::toAnsi(v).at(1), char(4));
    EXPECT_EQ(Codierer(1, 2, v), mueller);
}

TEST(Codierer, OtherOffsetDoesNotRestore) {
    const QString v = Codierer(2, common::kOffsetBenutzer, QStringLiteral("|Kunde|7777|01|"));
    EXPECT_NE(Codierer(1, common::kOffsetPasswort, v), QStringLiteral("|Kunde|7777|01|"));
    EXPECT_EQ(Codierer(1, common::kOffsetBenutzer, v), QStringLiteral("|Kunde|7777|01|"));
}

TEST(Codierer, EdgeCases) {
    EXPECT_EQ(Codierer(1, 3, QString()), QString());
    EXPECT_EQ(Codierer(2, 3, QString()), QString());
    EXPECT_EQ(Codierer(3, 3, QStringLiteral("abc")), QString());
    EXPECT_EQ(Codierer(0, 3, QStringLiteral("abc")), QString());
    // a text ends at its first U+0000
    EXPECT_EQ(Codierer(2, 0, QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), QStringLiteral("bd"));
}

// The stored offsets keep scrambled values fit for line-based files: text of
// printable characters never turns into a line break, and a scrambled pipe
// record never starts with "|" (readers take such lines as plain).
TEST(Codierer, StoredOffsetsKeepLinesIntact) {
    QByteArray druckbar;
    for (int w = 32; w <= 255; ++w)
        if (w != 127) druckbar.append(char(w));
    for (int offset : {common::kOffsetZugriff, common::kOffsetVorgabe, common::kOffsetBenutzer,
                       common::kOffsetMitarbeiter, common::kOffsetPasswort, common::kOffsetProfil,
                       common::kOffsetLinkPasswort}) {
        SCOPED_TRACE(offset);
        for (int verschiebung = 0; verschiebung < 3; ++verschiebung) {
            const QString text = vcl::fromAnsi(QByteArray(verschiebung, 'a') + druckbar);
            const QByteArray v = vcl::toAnsi(Codierer(2, offset, text));
            EXPECT_FALSE(v.contains('\n'));
            EXPECT_FALSE(v.contains('\r'));
        }
        EXPECT_NE(Codierer(2, offset, QStringLiteral("|a|")).at(0), u'|');
    }
}

// A text holding characters Windows-1252 lacks keeps them, scrambled into characters
// the code page holds (no line break, no U+0000), at every stored offset; a text the
// code page holds is scrambled as older versions did, so their values read as before.
TEST(Codierer, EveryCharacterSurvivesAndOlderValuesReadAsBefore) {
    for (int offset : {common::kOffsetZugriff, common::kOffsetVorgabe, common::kOffsetBenutzer,
                       common::kOffsetMitarbeiter, common::kOffsetPasswort, common::kOffsetProfil,
                       common::kOffsetLinkPasswort}) {
        SCOPED_TRACE(offset);
        for (const QString& text : {QStringLiteral("Łódź€1"), QStringLiteral("→ 中 😀"), QStringLiteral("|ł|x|"),
                                  QStringLiteral("\uFEFFpw\uFEFF")}) {
            const QString v = Codierer(2, offset, text);
            EXPECT_TRUE(vcl::ansiFremdeZeichen(v).isEmpty());
            const QByteArray b = vcl::toAnsi(v);
            EXPECT_FALSE(b.contains('\n') || b.contains('\r') || b.contains('\0'));
            EXPECT_NE(v.at(0), u'|');
            EXPECT_EQ(Codierer(1, offset, v), text);
        }
    }
    // the bytes an older version stored for "Grüße€1" as a profile's password
    EXPECT_EQ(Codierer(1, common::kOffsetProfil, vcl::fromAnsi("Nz\x02\xE6m\x86" "8")), QStringLiteral("Grüße€1"));
    EXPECT_EQ(vcl::toAnsi(Codierer(2, common::kOffsetProfil, QStringLiteral("Grüße€1"))), QByteArray("Nz\x02\xE6m\x86" "8"));
    // a text starting with the marker's own control character still comes back
    const QString steuer = QString(QChar(0x1F)) + QStringLiteral("ab");
    EXPECT_EQ(Codierer(1, 5, Codierer(2, 5, steuer)), steuer);
}

}  // namespace
