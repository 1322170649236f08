#pragma once
// The database editor's command function and record writer: front ends over
// the shared cores of common/db_befehle.h and common/db_record.h.

#include <QString>

#include "platform/db.h"

class QObject;

namespace pelsamo {

// Command modes 0 to 3 run the statement; any other mode runs nothing (1).
// 1 done, 0 no connection, empty name or statement, or the statement failed.
// A failure is a red status-log line; a message box only in debug mode.
// `warnungen` receives what the server warned of when the statement ran.
int DB_TabelleFunktionen(int modus, const QString& name, const QString& sql, QObject* ziel,
                         QList<vcl::TSQLConnection::Warning>* warnungen = nullptr);

// Record mode 1 inserts the record, or updates the row with its key; 5 deletes
// that row; any other mode does nothing (1). The key is one column name (its
// value is field 1 of the record) or a pipe record of key columns (paired with
// fields 1, 2, ...). The column list is read for every write and kept in the
// main window's zRecordTabelle / zRecordFelder. 1 written, 0 not.
int DB_RecordFunktion(int modus, int layout, const QString& tabelle, const QString& schluessel, const QString& daten,
                      QObject* ziel);

}  // namespace pelsamo
