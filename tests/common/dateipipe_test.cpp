#include "common/dateipipe.h"

#include <gtest/gtest.h>

using common::DateiPipe;

namespace {

struct PipeFall {
    int typ;
    int n;
    const char* record;
    const char* wert;
    const char* erwartet;
};

void PruefeFaelle(const std::vector<PipeFall>& faelle) {
    for (const PipeFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "typ " << f.typ << " n " << f.n << " record '" << f.record << "' wert '"
                                        << f.wert << "'");
        EXPECT_EQ(DateiPipe(f.typ, f.n, QString::fromUtf8(f.record), QString::fromUtf8(f.wert)),
                  QString::fromUtf8(f.erwartet));
    }
}

TEST(DateiPipe, ReadsFields) {
    PruefeFaelle({
        {1, 1, "|a|b|c|", "", "a"},
        {1, 2, "|a|b|c|", "", "b"},
        {1, 3, "|a|b|c|", "", "c"},
        {1, 4, "|a|b|c|", "", ""},
        {3, 4, "|a|b|c|", "", "0"},
        {1, 0, "|a|b|c|", "", ""},
        {1, -3, "|a|b|c|", "", ""},
        {1, 2, "|a||c|", "", ""},
        {1, 2, "|a|b", "", ""},         // unclosed last field
        {1, 0, "x|a|", "", "x"},        // text in front of the first separator
        {1, 1, "x|a|", "", "a"},
        {1, 0, "abc", "", ""},          // no separator at all
        {1, 1, "", "", ""},
        {3, 1, "", "", "0"},
        {1, 1, "| a |", "", " a "},
        {1, 1, "| a |", "!!", "a"},
        {1, 1, "|\t\r a\x01 |", "!!", "a"},  // control characters count as blanks
        {1, 1, "|\xC3\xA4 |", "!!", "\xC3\xA4"},
        {3, 1, "|  |", "!!", "0"},      // trimmed first, then empty becomes "0"
        {3, 1, "|  |", "", "  "},
        {3, 2, "|a|17|", "", "17"},
        {1, 3, "|1|||", "", ""},        // trailing empty fields
        {5, 1, "|a|b|", "", ""},        // unknown types give nothing
        {0, 1, "|a|b|", "", ""},
    });
}

TEST(DateiPipe, ReplacesFields) {
    PruefeFaelle({
        {2, 2, "|a|b|c|", "x", "|a|x|c|"},
        {2, 2, "|a|b|c|", "", "|a||c|"},
        {2, 0, "|a|b|c|", "x", "x|a|b|c|"},
        {2, -1, "y|a|", "x", "x|a|"},
        {2, 2, "|a|b", "x", "|a|x|"},   // unclosed field gets its separator
        {2, 1, "", "x", "|x|"},
        {2, 3, "", "x", "|||x|"},
        {2, 4, "|a|", "x", "|a|||x|"},
        {2, 3, "|a|b", "x", "|a|b|x|"},   // the unclosed field is closed, then field 3 follows
        {2, 1, "|a|b|", "p|q", "|p|q|b|"},  // inserted unchanged
        {2, 3, "|a|b|c|d|", "", "|a|b||d|"},
    });
}

// Records longer than 99999 characters are handled whole: no field is cut,
// blanked or dropped because of where it lies.
TEST(DateiPipe, LongRecordsStayWhole) {
    const QString lang(150000, u'x');
    const QString record = u'|' + lang + QStringLiteral("|ende|");
    EXPECT_EQ(DateiPipe(1, 1, record), lang);
    EXPECT_EQ(DateiPipe(1, 2, record), QStringLiteral("ende"));

    const QString neu = DateiPipe(2, 1, record, QStringLiteral("kurz"));
    EXPECT_EQ(neu, QStringLiteral("|kurz|ende|"));
    const QString angehaengt = DateiPipe(2, 3, record, QStringLiteral("z"));
    EXPECT_EQ(angehaengt, record + QStringLiteral("z|"));
}

}  // namespace
