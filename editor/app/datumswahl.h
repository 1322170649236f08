#pragma once
// Predefined date ranges of the query builder: yesterday, today, this and the
// last week, month and year. Weeks are ISO weeks (Monday to Sunday, week 1 holds
// the year's first Thursday) counted in their own week-year, so the days around
// New Year pick the week they belong to.

#include <QDate>

namespace pelsamo {

// Pick codes of the date pop-up menu.
enum Datumswahl { kGestern = 0, kHeute = 1, kWoche = 5, kMonat = 6, kJahr = 7, kWocheL = 10, kMonatL = 11, kJahrL = 12 };

struct DatumsBereich {
    QDate von, bis;
};

// Monday of ISO week `woche` of week-year `jahr`.
QDate MontagDerWoche(int jahr, int woche);
// Number of ISO weeks of week-year `jahr` (52 or 53).
int WochenImJahr(int jahr);
// The range of pick `code` on day `heute`; an unknown code gives today.
DatumsBereich DatumsBereichFuer(int code, const QDate& heute);

}  // namespace pelsamo
