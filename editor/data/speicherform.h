#pragma once
// Values as the grids show them and as the database stores them: the stored
// byte 166 is shown as a backslash, so a shown backslash may stand for either.

#include <QString>

namespace vcl {
class TSQLConnection;
}

namespace pelsamo {

// The stored form of a shown value: every backslash becomes byte 166.
QString SpeicherForm(const QString& angezeigt);

// The condition that finds a row by the shown value of its key column, for
// behind the column name: " = v", or " IN (v, s)" with the stored form s when
// the value shows a backslash. Values are escaped.
QString SchluesselBedingung(const vcl::TSQLConnection* c, const QString& angezeigt);

// The same list of literals without the operator ("v" or "v,s"), for an IN list of several keys.
QString SchluesselWerte(const vcl::TSQLConnection* c, const QString& angezeigt);

}  // namespace pelsamo
