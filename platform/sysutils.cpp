/*
 * Reads and writes numbers in German notation and changes case or trims text, independent of the
 * machine's locale. The Try functions check the text character by character, accept it only if all
 * of it was used, and leave `value` untouched on failure, so a caller's earlier content survives.
 */
#include "platform/sysutils.h"

#include <cmath>
#include <limits>

#include "platform/codec.h"

namespace vcl {

bool TryStrToInt(const QString& text, int& value) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    int base = 10;
    if (i < s.size() && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix alone ("-", "$") is no number.
    if (i >= s.size()) return false;
    // Hexadecimal may spell the full 32-bit pattern ("$FFFFFFFF" is -1).
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : qint64(std::numeric_limits<int>::max()) + 1;
    // Held in 64 bits and checked after every digit, so it cannot overflow however long the text
    // is. The decimal limit is one above the largest int to let "-2147483648" through; the same
    // digits without the minus fail at the range check below.
    qint64 n = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        const char16_t lower = c | 0x20;
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && lower >= u'a' && lower <= u'f')
            d = lower - u'a' + 10;
        if (d < 0) return false;
        n = n * base + d;
        if (n > limit) return false;
    }
    if (negative) n = -n;
    // "$FFFFFFFF" gives 4294967295 and is folded to -1. With a minus sign nothing is folded, so
    // "-$FFFFFFFF" fails the range check.
    if (base == 16 && !negative && n > std::numeric_limits<int>::max() && n <= 0xFFFFFFFFLL) n = qint32(quint32(n));
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    value = int(n);
    return true;
}

int StrToIntDef(const QString& text, int def) {
    int v;
    return TryStrToInt(text, v) ? v : def;
}

bool TryStrToFloat(const QString& text, double& value, bool acceptPoint) {
    const QString s = text.trimmed();
    // Build a C-locale number text by hand so that nothing depends on the machine's locale.
    QByteArray c;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) c += char(s[i++].unicode());
    int digits = 0;
    bool separator = false;
    // Stops at the first character that does not fit, a second separator included; the length
    // check further down then refuses the text. "1,5E3" is collected as "1.5e3", while "1.5"
    // without acceptPoint stops at the point and fails.
    for (; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (ch >= u'0' && ch <= u'9') {
            c += char(ch.unicode());
            ++digits;
        } else if ((ch == u',' || (acceptPoint && ch == u'.')) && !separator) {
            separator = true;
            c += '.';
        } else {
            break;
        }
    }
    // Refuses "", "-" and "," alone; ",5" has a digit and goes on.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        c += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) c += char(s[i++].unicode());
        int expDigits = 0;
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++expDigits) c += char(s[i].unicode());
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    bool ok = false;
    const double v = QByteArray(c).toDouble(&ok);
    // A number too large for a double, such as "1E999", is refused and never handed on as
    // infinity.
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

QString FloatToStrDE(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Fifteen digits hide the binary rounding: 0.1 + 0.2 prints as "0,3".
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        // "1e+20" -> "1E20", "1.5e-07" -> "1,5E-7"
        QString mantissa = s.left(e);
        // Going through an int drops the plus sign and the leading zeros.
        const int exponent = s.mid(e + 1).toInt();
        s = mantissa + u'E' + QString::number(exponent);
    }
    s.replace(u'.', u',');
    return s;
}

QString IntToStrZero(int value, int width) {
    // Widened first, because the smallest int has no positive counterpart in 32 bits.
    const qint64 v = value;
    QString digits = QString::number(v < 0 ? -v : v);
    // The width counts digits without the sign, and longer numbers are not cut: (123, 2) gives
    // "123".
    if (digits.size() < width) digits.prepend(QString(width - digits.size(), u'0'));
    return v < 0 ? u'-' + digits : digits;
}

// Unlike QString::trimmed, this keeps a no-break space (code 160).
QString TrimLeftCtl(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() <= 32) ++i;
    return text.mid(i);
}

QString TrimRightCtl(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].unicode() <= 32) --n;
    return text.left(n);
}

QString TrimCtl(const QString& text) { return TrimLeftCtl(TrimRightCtl(text)); }

namespace {
// Changes only where the result is again a character of the code page.
template <class Map>
QString mapCase(const QString& text, Map map) {
    QString out = text;
    for (QChar& ch : out) {
        const QChar m = map(ch);
        // The capital of "µ" is a Greek letter outside the code page, so "µ" stays. Characters are
        // replaced one for one, so the length does not change.
        if (m != ch && ansiByte(m) >= 0 && ansiByte(ch) >= 0) ch = m;
    }
    return out;
}
}  // namespace

QString AnsiUpper(const QString& text) {
    return mapCase(text, [](QChar c) { return c.toUpper(); });
}

QString AnsiLower(const QString& text) {
    return mapCase(text, [](QChar c) { return c.toLower(); });
}

}  // namespace vcl
