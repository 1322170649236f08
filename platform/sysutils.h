#pragma once
// Number and text helpers in the German conventions the programs expect:
// lenient whole numbers, the decimal comma, and trimming of control characters.

#include <QString>

namespace vcl {

// Whole numbers: blanks around the number are ignored, a sign is allowed, and
// "$1F" or "0x1F" is hexadecimal. Anything else ("12abc", "", overflow) fails.
bool TryStrToInt(const QString& text, int& value);
int StrToIntDef(const QString& text, int def);

// Decimal numbers with the decimal comma ("1,5", "-2", "1,5E3"). "1.5" is not
// a number unless acceptPoint is set, which takes either separator.
bool TryStrToFloat(const QString& text, double& value, bool acceptPoint = false);
// Shortest form up to 15 digits with the decimal comma: 1.5 -> "1,5", 100 -> "100".
QString FloatToStrDE(double value);

// Decimal digits padded with zeros to at least `width` digits: (7, 2) -> "07", (-7, 3) -> "-007".
QString IntToStrZero(int value, int width);

// Remove every character up to and including the blank (code <= 32) at the ends.
QString TrimCtl(const QString& text);
QString TrimLeftCtl(const QString& text);
QString TrimRightCtl(const QString& text);

// Case change per character within Windows-1252 (umlauts included, "ß" unchanged).
QString AnsiUpper(const QString& text);
QString AnsiLower(const QString& text);

}  // namespace vcl
