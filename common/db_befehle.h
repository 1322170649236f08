#pragma once
// Running a statement that returns no rows (INSERT, UPDATE, DELETE, table
// commands) on the main query lzQuery, with its status-log lines and failure
// report. One core; the order program's front end is below, the editor's in
// editor/data/db_befehle.h.

#include "common/db_protokoll.h"
#include "platform/db.h"

#include <QString>

class QObject;

namespace common {

// The core. Runs the statement once when the command mode is one the program
// runs (order program 1 to 3, editor 0 to 3); any other mode runs nothing and
// gives true. `betroffen` receives the rows the statement changed (matched rows
// of an UPDATE), -1 when nothing ran or it failed. False when the connection is
// missing, the name or the statement is empty, or the statement failed.
// `warnungen` receives what the server warned of for a statement that ran (a
// table command it ignored says so only there).
bool DB_TabelleFunktionenKern(db::Programm programm, int modus, const QString& name, const QString& sql, QObject* ziel,
                              qint64* betroffen = nullptr,
                              QList<vcl::TSQLConnection::Warning>* warnungen = nullptr);

// The order program's command function: modes 1, 2 and 3 run the statement
// (callers pass 1); `tabelle` names it in messages; lines go to `ziel` when it is a rich edit.
bool DB_TabelleFunktionen(int modus, const QString& tabelle, const QString& sql, QObject* ziel,
                          qint64* betroffen = nullptr);

}  // namespace common
