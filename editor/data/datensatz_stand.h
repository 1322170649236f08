#pragma once
// A write of the record dialog checked against the row as it was read: every
// written column must still hold its value as read, byte for byte, in the same
// statement, so a change another program made meanwhile is never overwritten
// unseen.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace vcl {
class TSQLConnection;
struct TFieldInfo;
}  // namespace vcl

namespace pelsamo {

// The condition that column `name` (described by `spalte`) still holds the carried
// value `gelesen` (common/wertweg.h) as it was read: NULL-safe and byte for byte, so
// neither a collation (case, trailing blanks) nor the form of a date blurs it.
QString WieGelesenBedingung(const vcl::TSQLConnection* c, const QString& name, const vcl::TFieldInfo& spalte,
                            QStringView gelesen);

// Of the columns `namen` (described by `spalten`, read as `gelesen`), the indexes of
// those the row found by `wo` (a WHERE condition) holds other values in now;
// nullopt when the row is not there or cannot be read.
std::optional<QList<int>> GeaenderteSpalten(vcl::TSQLConnection* c, const QString& tabelle, const QString& wo,
                                            const QStringList& namen, const std::vector<vcl::TFieldInfo>& spalten,
                                            const QStringList& gelesen);

// Why a write over a change made meanwhile was refused, naming the fields `felder`.
QString GeaendertText(const QStringList& felder);

}  // namespace pelsamo
