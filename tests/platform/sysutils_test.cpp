/*
 * Checks the conversions between text and numbers, and the padding, trimming and case helpers,
 * with fixed inputs and the exact results expected of them.
 */
#include <gtest/gtest.h>

#include "platform/sysutils.h"

using namespace vcl;

// 99 is the default and no row's real value, so it marks refused text. Hex digits fill 32 bits, so
// $FFFFFFFF wraps to -1, while decimal 2147483648 is one past the top and is refused.
TEST(SysUtils, StrToIntDef) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},   {" 12 ", 12},   {"-5", -5},     {"+5", 5},       {"0x1F", 31},
        {"$ff", 255}, {"$FFFFFFFF", -1}, {"12abc", 99}, {"", 99},       {" ", 99},
        {"1,5", 99},  {"2147483647", 2147483647},     {"2147483648", 99}, {"-2147483648", -2147483647 - 1},
        {"0x", 99},   {"-", 99},
    };
    for (const Case& c : cases) EXPECT_EQ(StrToIntDef(c.text, 99), c.expected) << c.text;
}

TEST(SysUtils, FloatsWithDecimalComma) {
    struct Case {
        const char* text;
        bool acceptPoint, ok;
        double expected;
    } cases[] = {
        {"1,5", false, true, 1.5},  {" -2 ", false, true, -2},  {"1,5E3", false, true, 1500},
        {"1.5", false, false, 0},   {"1.5", true, true, 1.5},   {"1,2,3", false, false, 0},
        {"1.2,3", true, false, 0},  {"abc", false, false, 0},   {"", false, false, 0},
        {",5", false, true, 0.5},   {"1e", false, false, 0},
    };
    for (const Case& c : cases) {
        // A refused text only has to return false; what v then holds is not checked.
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.text, v, c.acceptPoint), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.expected) << c.text;
        }
    }
    EXPECT_EQ(FloatToStrDE(1.5), "1,5");
    EXPECT_EQ(FloatToStrDE(100), "100");
    EXPECT_EQ(FloatToStrDE(-0.25), "-0,25");
    EXPECT_EQ(FloatToStrDE(1e20), "1E20");
    // The sum is 0.30000000000000004 as a double, so the text must be rounded to fewer digits than
    // that.
    EXPECT_EQ(FloatToStrDE(0.1 + 0.2), "0,3");
}

TEST(SysUtils, PaddingTrimmingAndCase) {
    EXPECT_EQ(IntToStrZero(7, 2), "07");
    EXPECT_EQ(IntToStrZero(123, 2), "123");
    // The width counts digits without the sign: -7 at width 3 has four characters.
    EXPECT_EQ(IntToStrZero(-7, 3), "-007");
    EXPECT_EQ(TrimCtl(QString::fromUtf8("\t\r\n x y \x01\x1F")), "x y");
    EXPECT_EQ(TrimLeftCtl("  x "), "x ");
    EXPECT_EQ(TrimRightCtl("  x \r\n"), "  x");
    EXPECT_EQ(AnsiUpper(QString::fromUtf8("äöü ß abc")), QString::fromUtf8("ÄÖÜ ß ABC"));
    EXPECT_EQ(AnsiLower(QString::fromUtf8("ÄÖÜ ABC")), QString::fromUtf8("äöü abc"));
    EXPECT_EQ(AnsiUpper(QString::fromUtf8("µ")), QString::fromUtf8("µ"));  // its capital is not in the code page
}
