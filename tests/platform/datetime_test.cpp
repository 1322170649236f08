/*
 * Checks the date and time helpers against literal expected values: formatting with letter
 * patterns, German day and month names, parsing of German and ISO text, whole-day differences and
 * ISO week numbers. Formatting, date-time parsing and the day differences share one constant
 * instant, whose odd milliseconds show whether a fraction is kept, dropped or counted. The larger
 * tests walk a table of cases and print the failing input, and no test depends on another having
 * run.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "platform/datetime.h"

using namespace vcl;

namespace {
// Saturday 7 March 2009, 14:05:09.123
const QDateTime kInstant(QDate(2009, 3, 7), QTime(14, 5, 9, 123));
}  // namespace

// Letter case does not matter, a run's length picks the form (d, dd, ddd, dddd), and quoted text
// is copied without its quotes. nn is minutes wherever it stands, while mm is the month unless it
// follows the hours.
TEST(DateTime, FormatLetters) {
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd.mm.yyyy, hh:nn:ss", "07.03.2009, 14:05:09"},
        {"yyyy-mm-dd hh-nn-ss-zzz", "2009-03-07 14-05-09-123"},
        {"yymmddhhnnss", "090307140509"},
        {"yymmddssnnhh", "090307090514"},
        {"d.m.yy h:n:s z", "7.3.09 14:5:9 123"},
        {"dd.mm.yyyy, hh:mm:ss", "07.03.2009, 14:05:09"},  // mm after hh is minutes
        {"h:mm", "14:05"},
        {"DD.MM.YYYY", "07.03.2009"},
        {"dd/mm/yyyy", "07.03.2009"},
        {"ddd dddd", "Sa Samstag"},
        {"mmm mmmm", "Mär März"},
        {"\"dd\" 'mm' dd", "dd mm 07"},
        {"ddddd", "07.03.2009"},
        {"c", "07.03.2009 14:05:09"},
        {"t tt", "14:05 14:05:09"},
        {"[yyyy-mm]", "[2009-03]"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), kInstant), QString::fromUtf8(c.expected)) << c.format;
}

TEST(DateTime, GermanNames) {
    // Weekdays count from 1 for Monday to 7 for Sunday, as QDate::dayOfWeek() does; the flag picks
    // the long or short name. A number out of range gives an empty string.
    EXPECT_EQ(GermanWeekday(1, true), "Montag");
    EXPECT_EQ(GermanWeekday(7, false), "So");
    EXPECT_EQ(GermanWeekday(0, false), "");
    EXPECT_EQ(GermanMonth(12, true), "Dezember");
    EXPECT_EQ(GermanMonth(1, false), "Jan");
    EXPECT_EQ(GermanMonth(13, false), "");
}

TEST(DateTime, ParseDates) {
    struct Case {
        const char* text;
        // Two-digit years turn at 50: 49 is read as 2049, 50 as 1950.
        QDate expected;  // invalid: must fail
    } cases[] = {
        {"07.03.2009", QDate(2009, 3, 7)}, {"7.3.2009", QDate(2009, 3, 7)}, {" 07.03.2009 ", QDate(2009, 3, 7)},
        {"07.03.09", QDate(2009, 3, 7)},   {"01.01.49", QDate(2049, 1, 1)}, {"01.01.50", QDate(1950, 1, 1)},
        {"29.02.2008", QDate(2008, 2, 29)}, {"29.02.2009", QDate()},        {"kein Datum", QDate()},
        {"07.03", QDate()},                {"07-03-2009", QDate()},         {"", QDate()},
        {"07.03.2009, 10:00", QDate()},
    };
    for (const Case& c : cases) {
        QDate d;
        EXPECT_EQ(TryStrToDate(c.text, d), c.expected.isValid()) << c.text;
        // After a refused text only the return value is checked, so these cases promise nothing
        // about what d then holds.
        if (c.expected.isValid()) {
            EXPECT_EQ(d, c.expected) << c.text;
        }
    }
}

TEST(DateTime, ParseDateTimes) {
    struct Case {
        const char* text;
        // Taking 123 ms off kInstant gives exactly 14:05:09, since text without a fraction parses
        // to zero milliseconds. A missing time means midnight, but a bad one such as 25:00 fails
        // the whole text instead of leaving just the date.
        QDateTime expected;
    } cases[] = {
        {"07.03.2009 14:05:09", kInstant.addMSecs(-123)},
        {"07.03.2009, 14:05:09", kInstant.addMSecs(-123)},
        {"07.03.2009 14:05", QDateTime(QDate(2009, 3, 7), QTime(14, 5))},
        {"07.03.2009", QDateTime(QDate(2009, 3, 7), QTime(0, 0))},
        {"07.03.2009 14:05:09.123", kInstant},
        {"07.03.2009 25:00", QDateTime()},
        {"07.03.2009 x", QDateTime()},
    };
    for (const Case& c : cases) {
        QDateTime v;
        EXPECT_EQ(TryStrToDateTime(c.text, v), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(v, c.expected) << c.text;
        }
    }
    QDate d;
    EXPECT_TRUE(TryIsoToDate("2009-03-07", d));
    EXPECT_EQ(d, QDate(2009, 3, 7));
    // The shape fits, but there is no month or day zero, so it is refused.
    EXPECT_FALSE(TryIsoToDate("0000-00-00", d));
    EXPECT_FALSE(TryIsoToDate("07.03.2009", d));
    QDateTime v;
    EXPECT_TRUE(TryIsoToDateTime("2009-03-07 14:05:09", v));
    EXPECT_EQ(v, kInstant.addMSecs(-123));
}

TEST(DateTime, DaysBetween) {
    const QDateTime yesterday(QDate(2009, 3, 6), QTime(0, 0));
    EXPECT_EQ(DaysBetween(kInstant, yesterday), 1);
    EXPECT_EQ(DaysBetween(yesterday, kInstant), 1);
    // One millisecond short of 24 hours: only full days count, so the result is 0 although the
    // dates differ.
    EXPECT_EQ(DaysBetween(kInstant, QDateTime(QDate(2009, 3, 6), QTime(14, 5, 9, 124))), 0);
    EXPECT_EQ(DaysBetween(QDate(2009, 3, 1), QDate(2009, 3, 7)), 6);
    // Across the change to summer time the wall clock counts, not the elapsed hours.
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    // Only 23 hours pass between these two noons, so counting elapsed time would give 0.
    EXPECT_EQ(DaysBetween(QDateTime(QDate(2009, 3, 28), QTime(12, 0), berlin),
                          QDateTime(QDate(2009, 3, 29), QTime(12, 0), berlin)),
              1);
}

TEST(DateTime, IsoWeeksAtYearBoundaries) {
    struct Case {
        QDate date;
        int week, weekYear;
    } cases[] = {
        {QDate(2020, 12, 31), 53, 2020}, {QDate(2021, 1, 3), 53, 2020}, {QDate(2021, 1, 4), 1, 2021},
        {QDate(2019, 12, 30), 1, 2020},  {QDate(2009, 3, 7), 10, 2009}, {QDate(2026, 12, 31), 53, 2026},
    };
    for (const Case& c : cases) {
        // Starts at 0, which no case expects, so a week year that is never written fails the check
        // below.
        int year = 0;
        EXPECT_EQ(IsoWeek(c.date, &year), c.week) << c.date.toString().toStdString();
        EXPECT_EQ(year, c.weekYear);
        // Goes back from week to date: 3 January 2021 lies in week 53 of 2020, which starts on
        // Monday 28 December and ends before 4 January.
        const QDate monday = IsoWeekStart(c.weekYear, c.week);
        EXPECT_EQ(monday.dayOfWeek(), 1);
        EXPECT_TRUE(monday <= c.date && c.date < monday.addDays(7));
    }
    // 1 January 2021 is a Friday, so its week still belongs to 2020 and week 1 starts on the 4th.
    EXPECT_EQ(IsoWeekStart(2021, 1), QDate(2021, 1, 4));
    EXPECT_EQ(IsoWeeksInYear(2020), 53);
    EXPECT_EQ(IsoWeeksInYear(2021), 52);
}
