#pragma once
// The values of one row of the records page as the record dialog edits them.
// The page keeps each row as one pipe record whose values have their bars
// protected (common::PipeWertGeschuetzt).

#include <QString>
#include <QStringList>

#include <optional>

namespace vcl {
class TSQLConnection;
}

namespace pelsamo {

// The values of `record` (a row of the records page) for the columns `namen`,
// each exactly as it was read, blanks at the ends included. nullopt when the
// record has more fields than names: no value could be told from the next.
std::optional<QStringList> DatensatzWerte(const QStringList& namen, const QString& record);

// A number typed with a decimal comma in the form the server reads ("1,49" gives
// "1.49"); any other text is returned unchanged.
QString DezimalFuerServer(const QString& text);

// The SQL literal of a shown value for a column of the records page's type
// `typ` ("Float", "Date", ...): a shown backslash goes back as the stored byte,
// dates in the server's form (emptied: NULL), decimals with a point; escaped.
QString WertFuerServer(const vcl::TSQLConnection* c, const QString& angezeigt, const QString& typ);

}  // namespace pelsamo
