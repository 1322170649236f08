#pragma once
// The database editor's look at the server beyond the open table: the tables of
// the connected database with their record and field counts, and one statement
// on the server's system database over the second connection.

#include <QString>

class QObject;

namespace pelsamo {

// Mode 0: reads the table names, "db_ok". Mode 1: per table "Record Anzahl" and
// "Field Anzahl" into the rich edit `log`, "" (the lines only while status lines
// are on). Any other mode: the command line only, "". "db_error" without a main
// connection, "sql_error" when a table cannot be read. With `zeigen` 1 the
// connection's parameters (password masked) are shown first. `liste` is not used.
QString DB_DBank_Lesen(int modus, int zeigen, const QString& label, QObject* log, QObject* liste = nullptr);

// Opens the second connection on the server's system database "mysql" with the
// main access data (or the given connection parameter string), runs `sql`
// there and closes it again. Modes: 1 rows as pipe records into column 0 of a
// string grid from row 1; 2 a command; 3 the non-empty first column of at most
// 100 rows into a list box; any other: connect and disconnect. 1 done, 0 for
// an empty statement or a failure (red status line, message box unless the
// error boxes are off; the password never shows).
int DB_BenutzerFunktionen(int modus, const QString& parameter, const QString& sql, QObject* ziel, QObject* log);

}  // namespace pelsamo
