/*
 * Runs one statement on the main window's query and moves its result into the grid, the column
 * list and the origin. Rows are first collected in memory, and the outputs are touched only after
 * the stream has ended without an error, so a failure halfway leaves the earlier result standing.
 * Failures after the connection check end in AbfrageFehlschlag, which closes the query, reports
 * and supplies the return value.
 */
#include "editor/dialogs/abfrage_ergebnis.h"

#include "common/db_connect.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "editor/data/datensatz_herkunft.h"
#include "platform/components.h"
#include "platform/db.h"

#include <climits>
#include <vector>

namespace pelsamo {

using namespace common::db;

namespace {

// Returns -1 in every case, so that a caller can report and leave in one statement.
qint64 AbfrageFehlschlag(common::MainContext* m, const QString& sql, const QString& grund) {
    m->lzQuery->Close();
    Zeile(m->frm1_rtf1_Status, 100, kRot, QStringLiteral("\tSQL Fehler => ") + sql);
    if (!grund.isEmpty()) Zeile(m->frm1_rtf1_Status, 0, kRot, QStringLiteral("\t") + grund);
    SqlWarnung(QStringLiteral("Form1 -> SQL Fehler!\r\rSQL: ") + sql, grund, QStringLiteral("FunktionDatenbank::DB_TabelleLesen"));
    return -1;
}

}  // namespace

qint64 AbfrageErgebnisLesen(const QString& sql, vcl::TStringGrid* gitter, vcl::TListBox* felder,
                            DatensatzHerkunft* herkunft) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzQuery || !common::DB_ConnectPruefen(0)) return -1;
    vcl::TSQLQuery& q = *m->lzQuery;
    if (q.SQLConnection() != m->lzBank) q.setSQLConnection(m->lzBank);
    q.setSQL(sql);
    if (Protokollieren()) {
        Zeile(m->frm1_rtf1_Status, 101, kGruen, QStringLiteral("\tSQL-Befehl:"));
        Zeile(m->frm1_rtf1_Status, 1, kGruen, QStringLiteral("\t \t \t") + sql);
    }
    if (!q.OpenStreaming()) return AbfrageFehlschlag(m, sql, q.LastError());

    // Both records open and close with a separator: columns id and name give "|id|name|".
    QString namen = QStringLiteral("|"), typen = QStringLiteral("|");
    for (int i = 0; i < q.FieldCount(); ++i) {
        namen += common::PipeWertGeschuetzt(q.FieldName(i)) + u'|';
        typen += q.FieldInfo(i).TypeName + u'|';
    }
    const int spalten = q.FieldCount();
    const std::vector<bool> datum = common::DatumSpalten(q);
    std::vector<QByteArray> zeilen;
    for (; !q.Eof(); q.Next()) zeilen.push_back(common::ZeileGetragen(q, 0, datum));
    // The loop also ends when fetching breaks off, so the error state is asked afterwards; without
    // this a cut-off result would pass for a complete one.
    if (q.LastErrorNumber() != 0 || !q.LastError().isEmpty()) return AbfrageFehlschlag(m, sql, q.LastError());

    const qint64 n = qint64(zeilen.size());
    // The grid counts its rows as int and needs one more than the result for row 0.
    if (n + 1 > INT_MAX) return AbfrageFehlschlag(m, sql, QStringLiteral("Zu viele Zeilen für die Tabelle"));
    // the result is closed before the origin asks the server about its table
    const std::vector<vcl::TFieldInfo> spaltenInfo = q.Fields();
    q.Close();
    if (herkunft) *herkunft = HerkunftErmitteln(spaltenInfo, m->lzBank->Database, m->lzBank, sql);
    if (Protokollieren()) {
        Zeile(m->frm1_rtf1_Status, 0, kMaroon, QStringLiteral("\tRecord Anzahl: ") + QString::number(n));
        Zeile(m->frm1_rtf1_Status, 0, kMaroon, QStringLiteral("\tField Anzahl: ") + QString::number(spalten));
    }
    gitter->BeginUpdate();
    gitter->setColCount(spalten + 1);
    // At least one data row stays below row 0: no records give 2 rows, five records give 6.
    gitter->setRowCount(int(qMax<qint64>(2, n + 1)));
    // That remaining row may still hold a record of the previous result, so it is emptied.
    if (n == 0) gitter->setCell(0, 1, QString());
    // Record k goes to row k + 1; row 0 is not written here.
    for (qint64 k = 0; k < n; ++k) gitter->model()->setCellBytes(0, int(k + 1), zeilen[size_t(k)]);
    gitter->EndUpdate();
    common::GitterWerteGetragen(gitter, true);
    felder->Clear();
    felder->setItems({namen, typen});
    return n;
}

}  // namespace pelsamo
