#pragma once
// Writing one row of the free selection lists (`auswahltexte`) by its name.
// The table has no unique key on the name, so the row is written by two
// statements that cannot make a second row: a conditional UPDATE that only
// touches a row whose text differs, and an INSERT that only adds the row when
// no row of that name exists (a locking read, so a second workstation doing
// the same waits and then finds the row). An unchanged text writes nothing.

#include <QString>

class QObject;

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

enum class AuswahltextErgebnis { Unveraendert, Geschrieben, Fehler };

struct AuswahltextSql {
    QString aendern;   // UPDATE of a row of that name whose text differs
    QString anlegen;   // INSERT only when no row of that name exists
};

// The two statements for row `name` with text `inhalt`, values escaped for `bank`.
AuswahltextSql AuswahltextStatements(const vcl::TSQLConnection* bank, const QString& name, const QString& inhalt);

// Writes the row on the main query; the command lines go to `ziel`.
AuswahltextErgebnis AuswahltextSchreiben(const QString& name, const QString& inhalt, QObject* ziel);

}  // namespace kortavel
