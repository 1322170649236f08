#pragma once
// Dates and times in the fixed German forms the programs store and show,
// independent of the machine's locale.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vcl {

// Formats with the familiar letters (case does not matter):
//   d dd       day            ddd dddd  weekday "Sa" / "Samstag"
//   m mm       month, or minutes right after h/hh   mmm mmmm  "Mär" / "März"
//   yy yyyy    year           h hh      hour (24-hour clock)
//   n nn       minute         s ss      second
//   z zzz      millisecond    ddddd     "dd.mm.yyyy"   c  "dd.mm.yyyy hh:nn:ss"
//   "/" writes ".", ":" writes ":"; text in "..." or '...' is written as it is;
//   any other character stands for itself.
QString FormatDateTime(const QString& format, const QDateTime& value);

// German names from fixed tables. dayOfWeek: 1 = Monday ... 7 = Sunday (as QDate);
// short weekday names have two letters ("Mo"), short month names three ("Mär").
// Out of range gives the empty text.
QString GermanWeekday(int dayOfWeek, bool longName);
QString GermanMonth(int month, bool longName);

// "dd.mm.yyyy", also "d.m.yyyy" and two-digit years (00-49 -> 20xx, 50-99 -> 19xx);
// blanks around the text are ignored; impossible dates fail.
bool TryStrToDate(const QString& text, QDate& date);
// A date as above, optionally followed by "," and/or blanks and a time "hh:nn" or
// "hh:nn:ss" (".zzz" allowed); a date alone gives 00:00:00.
bool TryStrToDateTime(const QString& text, QDateTime& value);
// "yyyy-mm-dd".
bool TryIsoToDate(const QString& text, QDate& date);
// "yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss" or "yyyy-mm-ddThh:nn:ss" (as the database returns them).
bool TryIsoToDateTime(const QString& text, QDateTime& value);

// Whole days in the absolute difference, the fraction cut off (wall-clock time,
// so a change of daylight-saving time does not shift the count).
int DaysBetween(const QDateTime& a, const QDateTime& b);
int DaysBetween(const QDate& a, const QDate& b);

// ISO 8601 week of a date; weekYear receives the year the week belongs to.
int IsoWeek(const QDate& date, int* weekYear = nullptr);
// Monday of ISO week `week` of `weekYear`.
QDate IsoWeekStart(int weekYear, int week);
// Number of ISO weeks in a week-year (52 or 53).
int IsoWeeksInYear(int weekYear);

}  // namespace vcl
