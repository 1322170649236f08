#pragma once
// The search statement of the device-inventory link: the column comes from the
// known column list of table `geraete`, the term is escaped and LIKE-escaped and
// compared with the column's text as utf8mb4, whatever the column's character set.

#include <QString>
#include <QStringList>

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

// The column names of a pipe record ("|a|b|"), trimmed, in order.
QStringList GeraeteSpalten(const QString& pipeRecord);

// "SELECT * FROM `geraete` WHERE ..." for `begriff` in column `bereich`
// (1-based into `spalten`); bereich 0 searches every column. `ueberall`
// matches the term anywhere, otherwise the whole value. The empty text when
// the area names no known column or the list is empty.
QString GeraeteSucheSql(const vcl::TSQLConnection* bank, const QStringList& spalten, int bereich,
                        const QString& begriff, bool ueberall);

}  // namespace kortavel
