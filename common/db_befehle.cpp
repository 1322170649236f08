/*
 * Executes one statement without a result set on the main window's shared query and reports how it
 * went. The core clears the outputs, makes sure of the connection, checks texts and mode, and only
 * then sets and runs the SQL. A false ExecSQL and an exception both end in BefehlFehlschlag, which
 * writes to the status log and decides by program whether a box follows. The order program's
 * function only fixes the program argument.
 */
#include "common/db_befehle.h"

#include "common/db_connect.h"
#include "common/db_fehlerlage.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "platform/db.h"
#include "platform/services.h"

#include <exception>

namespace common {

using namespace common::db;

namespace {

// The editor shows a long statement in two pieces: its start and the values.
QString EditorAuszug(const QString& sql) {
    // The marker counts only in capitals with a blank on each side; a statement without it is
    // shown by its first 100 characters.
    const qsizetype wert = sql.indexOf(QStringLiteral(" VALUE "));
    if (wert < 0) return sql.left(100) + QStringLiteral("...  ");
    return sql.left(50) + QStringLiteral("...  ") + QStringLiteral("...") + sql.mid(wert, 50).trimmed() +
           QStringLiteral("...");
}

void BefehlFehlschlag(Programm programm, const QString& name, const QString& sql, const QString& grund) {
    QObject* status = StatusLog();
    Zeile(status, 100, kRot, QStringLiteral("\tTabellenfunktion Fehler => ") + name);
    // the reason in German words where it is known, the server's text behind it
    if (!grund.isEmpty()) Zeile(status, 0, kRot, QStringLiteral("\t") + ServerGrund(0, grund).replace(u'\r', u' '));
    const QString caption = QStringLiteral("FunktionDatenbank::DB_TabelleFunktionen");
    // In the order program a failure that VerbindungsverlustMelden has reported as a lost
    // connection gets no second box. The editor shows its box only in debug mode; otherwise the
    // log lines have to do.
    if (programm == Programm::Auftraege) {
        if (VerbindungsverlustMelden(grund, caption, QStringLiteral("Der Datenbankbefehl wurde nicht ausgeführt.")))
            return;
        Warnung(QStringLiteral("Form1 -> Tabellenfunktion Fehler!\r\rName/SQL: ") + name + QStringLiteral(" / ") + sql, caption);
    } else if (DebugModus()) {
        Warnung(QStringLiteral("Form1 -> Tabellenfunktion Fehler!\r\rName: ") + name + QStringLiteral("\r\rSQL-Befehl:\r") +
                    EditorAuszug(sql),
                caption);
    }
}

}  // namespace

bool DB_TabelleFunktionenKern(Programm programm, int modus, const QString& name, const QString& sql, QObject* ziel,
                              qint64* betroffen, QList<vcl::TSQLConnection::Warning>* warnungen) {
    // Set before the first early return, so a caller reusing its variables never reads the result
    // of an earlier statement.
    if (betroffen) *betroffen = -1;
    if (warnungen) warnungen->clear();
    MainContext* m = Main();
    if (!m || !DB_ConnectPruefen(0) || !m->lzQuery) return false;
    if (name.isEmpty() || sql.trimmed().isEmpty()) return false;
    const int erster = programm == Programm::Auftraege ? 1 : 0;
    // Tested after connection and texts: a mode that runs nothing still gives false when one of
    // those is missing.
    if (modus < erster || modus > 3) return true;
    try {
        if (Protokollieren()) {
            Zeile(ziel, 100, kGruen, QStringLiteral("\tTabellen-Befehl:"));
            Zeile(ziel, 0, kGruen, QStringLiteral("\t \t \t") + sql);
        }
        vcl::TSQLQuery& q = *m->lzQuery;
        // The query is shared, so it may still be bound to another connection.
        if (q.SQLConnection() != m->lzBank) q.setSQLConnection(m->lzBank);
        q.setSQL(sql);
        if (!q.ExecSQL()) {
            BefehlFehlschlag(programm, name, sql, q.LastError());
            return false;
        }
        if (betroffen) *betroffen = q.RowsAffected();
        // read before window events may run other statements
        if (warnungen) *warnungen = q.SQLConnection()->Warnings();
        vcl::ProcessMessages();
        return true;
    } catch (const std::exception& e) {
        BefehlFehlschlag(programm, name, sql, QString::fromUtf8(e.what()));
    } catch (...) {
        BefehlFehlschlag(programm, name, sql, QString());
    }
    return false;
}

bool DB_TabelleFunktionen(int modus, const QString& tabelle, const QString& sql, QObject* ziel, qint64* betroffen) {
    return DB_TabelleFunktionenKern(Programm::Auftraege, modus, tabelle, sql, ziel, betroffen);
}

}  // namespace common
