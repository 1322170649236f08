#pragma once
// Keys of the editor's grids: the row is found by the carried value of its key
// column (common/wertweg.h), every character as stored.

#include <QString>
#include <QStringView>

namespace vcl {
class TSQLConnection;
}

namespace pelsamo {

// The condition that finds a row by the carried value `feld` of its key
// column, for behind the column name: " = v", or " IS NULL". Values are escaped.
QString SchluesselBedingung(const vcl::TSQLConnection* c, QStringView feld);

}  // namespace pelsamo
