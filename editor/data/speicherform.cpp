/*
 * Builds the key condition through the shared value helper and recognises FLOAT keys by result
 * type code or declared type text.
 */
#include "editor/data/speicherform.h"

#include "common/wertweg.h"
#include "platform/db.h"

namespace pelsamo {

namespace {
constexpr int kTypFloat = 4;  // the client library's MYSQL_TYPE_FLOAT
}

QString SchluesselBedingung(const vcl::TSQLConnection* c, QStringView feld) { return common::WertBedingung(c, feld); }

bool SchluesselGerundet(const vcl::TFieldInfo& spalte) { return spalte.ServerType == kTypFloat; }

// A prefix test, so "FLOAT(7,4)" matches and "double" does not.
bool SchluesselGerundet(const QString& typ) { return typ.trimmed().startsWith(QLatin1String("float"), Qt::CaseInsensitive); }

}  // namespace pelsamo
