#pragma once
// Keys of the editor's grids: the row is found by the carried value of its key
// column (common/wertweg.h), every character as stored.

#include <QString>
#include <QStringView>

namespace vcl {
class TSQLConnection;
struct TFieldInfo;
}

namespace pelsamo {

// The condition that finds a row by the carried value `feld` of its key
// column, for behind the column name: " = v", or " IS NULL". Values are escaped.
QString SchluesselBedingung(const vcl::TSQLConnection* c, QStringView feld);

// A FLOAT column: the server sends its value rounded to six digits, and no
// value given as text equals the stored one, so it finds no row (DOUBLE does).
bool SchluesselGerundet(const vcl::TFieldInfo& spalte);
// The same by the declared type ("float", "float(7,4)").
bool SchluesselGerundet(const QString& typ);

}  // namespace pelsamo
