/*
 * Formats and parses dates with fixed German tables and hand-written digit checks, so no locale
 * takes part. Formatting walks the format string run by run and calls itself for the compound
 * forms. The parsers split the text, read the digits, let Qt check the calendar and write their
 * result only on success, so a failed call leaves the caller's variable as it was. Day differences
 * and ISO weeks are plain arithmetic on Qt's day numbers.
 */
#include "platform/datetime.h"

#include <cstdlib>

namespace vcl {

namespace {

// The position is the number minus one: Monday, day 1, stands at index 0. The month tables work
// the same way.
const char16_t* const kWeekdayLong[7] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag",
                                         u"Freitag", u"Samstag", u"Sonntag"};
const char16_t* const kWeekdayShort[7] = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
const char16_t* const kMonthLong[12] = {u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
                                        u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
const char16_t* const kMonthShort[12] = {u"Jan", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun",
                                         u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};

QString num(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// Folds only a to z; other characters, umlauts included, stay as they are.
char16_t upper(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
}

// Digits only, 1..maxLen of them.
bool readNumber(const QString& s, int maxLen, int& value) {
    // The length limit also keeps the sum below from overflowing; callers here pass at most 4.
    // Signs and blanks fail as non-digits.
    if (s.isEmpty() || s.size() > maxLen) return false;
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    value = v;
    return true;
}

// "h:n", "h:n:s" or "h:n:s.z".
bool readTime(const QString& text, QTime& time) {
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    int h, n, s = 0, ms = 0;
    if (!readNumber(parts[0], 2, h) || !readNumber(parts[1], 2, n)) return false;
    if (parts.size() == 3) {
        QString sec = parts[2];
        const qsizetype dot = sec.indexOf(u'.');
        if (dot >= 0) {
            const QString frac = sec.mid(dot + 1);
            if (!readNumber(frac, 3, ms)) return false;
            // Scales the fraction to milliseconds by its length: ".5" goes from 5 to 500, ".05" to
            // 50.
            for (qsizetype i = frac.size(); i < 3; ++i) ms *= 10;
            sec.truncate(dot);
        }
        if (!readNumber(sec, 2, s)) return false;
    }
    if (!QTime::isValid(h, n, s, ms)) return false;
    time = QTime(h, n, s, ms);
    return true;
}

// Ignores zone and offset, so each calendar day counts as exactly 86400000 ms.
qint64 wallClockMsecs(const QDateTime& dt) {
    return dt.date().toJulianDay() * qint64(86400000) + dt.time().msecsSinceStartOfDay();
}

}  // namespace

QString GermanWeekday(int dayOfWeek, bool longName) {
    if (dayOfWeek < 1 || dayOfWeek > 7) return QString();
    return QString::fromUtf16(longName ? kWeekdayLong[dayOfWeek - 1] : kWeekdayShort[dayOfWeek - 1]);
}

QString GermanMonth(int month, bool longName) {
    if (month < 1 || month > 12) return QString();
    return QString::fromUtf16(longName ? kMonthLong[month - 1] : kMonthShort[month - 1]);
}

QString FormatDateTime(const QString& format, const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    char16_t lastToken = 0;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        if (c == u'"' || c == u'\'') {
            // Without a closing quote the text runs to the end of the format. Quoted text leaves
            // lastToken alone, so in "hh 'Uhr' mm" the mm still means minutes.
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(format).mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        char16_t token = upper(c);
        qsizetype count = 1;
        while (i + count < n && upper(format.at(i + count)) == token) ++count;
        i += count;
        const bool letter = token >= u'A' && token <= u'Z';
        // m right after an hour means minutes.
        if (token == u'M' && lastToken == u'H') token = u'N';
        // Only letters are remembered, so the colon in "hh:mm" does not hide the hour. The m is
        // stored as N by then, so a later m is the month again.
        if (letter) lastToken = token;
        switch (token) {
        case u'Y':
            out += count <= 2 ? num(date.year() % 100, 2) : num(date.year(), 4);
            break;
        case u'M':
            if (count <= 2)
                out += num(date.month(), int(count));
            else
                out += GermanMonth(date.month(), count >= 4);
            break;
        // The run length picks the form. Five or more recurse with formats whose own runs of d are
        // at most four long, so the recursion ends.
        case u'D':
            if (count <= 2)
                out += num(date.day(), int(count));
            else if (count <= 4)
                out += GermanWeekday(date.dayOfWeek(), count == 4);
            else if (count == 5)
                out += FormatDateTime(QStringLiteral("dd.mm.yyyy"), value);
            else
                out += FormatDateTime(QStringLiteral("dddd, d. mmmm yyyy"), value);
            break;
        case u'H':
            out += num(time.hour(), count == 1 ? 1 : 2);
            break;
        case u'N':
            out += num(time.minute(), count == 1 ? 1 : 2);
            break;
        case u'S':
            out += num(time.second(), count == 1 ? 1 : 2);
            break;
        case u'Z':
            out += num(time.msec(), count == 1 ? 1 : 3);
            break;
        case u'T':
            out += FormatDateTime(count == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), value);
            break;
        case u'C':
            out += FormatDateTime(QStringLiteral("dd.mm.yyyy"), value);
            // Exactly midnight prints the date alone.
            if (time.msecsSinceStartOfDay() != 0) out += FormatDateTime(QStringLiteral(" hh:nn:ss"), value);
            break;
        case u'/':
            out += QString(count, u'.');
            break;
        default:
            // Copied from the format because token is already in upper case; i has moved past the
            // run, hence i - count.
            out += QStringView(format).mid(i - count, count);
            break;
        }
    }
    return out;
}

bool TryStrToDate(const QString& text, QDate& date) {
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 3) return false;
    int d, m, y;
    if (!readNumber(parts[0], 2, d) || !readNumber(parts[1], 2, m) || !readNumber(parts[2], 4, y)) return false;
    // The number of digits typed decides, not the value: "49" becomes 2049 and "50" becomes 1950,
    // but "0049" stays year 49. This must come before the validity check, which needs the full
    // year for 29 February.
    if (parts[2].size() <= 2) y += y < 50 ? 2000 : 1900;
    if (!QDate::isValid(y, m, d)) return false;
    date = QDate(y, m, d);
    return true;
}

bool TryStrToDateTime(const QString& text, QDateTime& value) {
    const QString s = text.trimmed();
    qsizetype end = 0;
    while (end < s.size() && s[end] != u' ' && s[end] != u',') ++end;
    QDate date;
    if (!TryStrToDate(s.left(end), date)) return false;
    QString rest = s.mid(end);
    // Drops one comma, and only when it directly follows the date.
    if (rest.startsWith(u',')) rest.remove(0, 1);
    rest = rest.trimmed();
    QTime time(0, 0);
    if (!rest.isEmpty() && !readTime(rest, time)) return false;
    value = QDateTime(date, time);
    return true;
}

bool TryIsoToDate(const QString& text, QDate& date) {
    const QStringList parts = text.trimmed().split(u'-');
    // The year needs all four digits, so no century is guessed; month and day may have one.
    if (parts.size() != 3 || parts[0].size() != 4) return false;
    int y, m, d;
    if (!readNumber(parts[0], 4, y) || !readNumber(parts[1], 2, m) || !readNumber(parts[2], 2, d)) return false;
    if (!QDate::isValid(y, m, d)) return false;
    date = QDate(y, m, d);
    return true;
}

bool TryIsoToDateTime(const QString& text, QDateTime& value) {
    const QString s = text.trimmed();
    qsizetype end = 0;
    while (end < s.size() && s[end] != u' ' && s[end] != u'T') ++end;
    QDate date;
    if (!TryIsoToDate(s.left(end), date)) return false;
    // Skips the blank or T. For a date alone this starts past the end and gives empty text, so the
    // time stays midnight. A zone suffix such as "Z" fails in readTime.
    const QString rest = s.mid(end + 1).trimmed();
    QTime time(0, 0);
    if (!rest.isEmpty() && !readTime(rest, time)) return false;
    value = QDateTime(date, time);
    return true;
}

// From 23:00 to 22:00 the next day is 23 hours, which gives 0; the overload for dates alone gives
// 1.
int DaysBetween(const QDateTime& a, const QDateTime& b) {
    return int(std::llabs(wallClockMsecs(a) - wallClockMsecs(b)) / 86400000);
}

int DaysBetween(const QDate& a, const QDate& b) { return int(std::llabs(a.toJulianDay() - b.toJulianDay())); }

int IsoWeek(const QDate& date, int* weekYear) { return date.weekNumber(weekYear); }

QDate IsoWeekStart(int weekYear, int week) {
    const QDate jan4(weekYear, 1, 4);  // always in week 1
    // Steps back to the Monday of week 1, then on by whole weeks. In 2024, 4 January is a Thursday
    // (4), so 1 - 4 = -3 leads to 1 January; week 2 adds 7. The week is not checked against the
    // year's length.
    return jan4.addDays(1 - jan4.dayOfWeek() + qint64(week - 1) * 7);
}

// 28 December is always in the last ISO week, while 31 December may already belong to week 1 of
// the next year.
int IsoWeeksInYear(int weekYear) { return QDate(weekYear, 12, 28).weekNumber(); }

}  // namespace vcl
