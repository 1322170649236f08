// Reading a read mask into the records grid and its field list. The mask runs
// once: the field list comes from the same streamed result as the rows, so a
// table of 100,000 rows is fetched a single time.

#include "editor/app/hauptfenster_datensaetze.h"

#include "common/db_connect.h"
#include "common/db_lesen.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "editor/data/datensatz_herkunft.h"
#include "platform/components.h"
#include "platform/db.h"
#include "platform/gridzelle.h"

#include <QStringList>

#include <climits>
#include <vector>

namespace pelsamo {

using namespace common::db;

namespace {

// Flags are stored in the field list as text, "-1" for true and "0" for false.
QString FlagWert(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

// The twelve items of the field list; the null flag of field k is the one of
// record k (past the last record: of the last record).
QStringList FeldListe(const vcl::TSQLQuery& q, const std::vector<bool>& nullFlags, qint64 records) {
    // Each list is one pipe record with a field per column: id and name give "|id|name|". Only
    // nullFelder starts without a pipe, so two columns give "0|0|".
    QString namen = "|", typen = "|", datengroessen = "|", nummern = "|", indizes = "|", indexFlags = "|",
            groessen = "|", nullen = "|", nullFelder;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const vcl::TFieldInfo& f = q.FieldInfo(i);
        namen += f.Name + u'|';
        typen += f.TypeName + u'|';
        datengroessen += QString::number(f.DataSize) + u'|';
        nummern += QString::number(f.FieldNo) + u'|';
        indizes += QString::number(i) + u'|';
        indexFlags += FlagWert(f.IsIndexField) + u'|';
        groessen += QString::number(f.Size) + u'|';
        nullen += FlagWert(nullFlags[size_t(i)]) + u'|';
        nullFelder += QStringLiteral("0|");
    }
    const QString anzahl = QString::number(q.FieldCount());
    // The order is fixed, as readers address the items by number: the records page takes item 0 as
    // its title row and item 1 as the types for sorting.
    return {namen,      typen,    datengroessen, nummern, indizes, anzahl, indexFlags,
            groessen,   nullen,   QString::number(records), anzahl, nullFelder};
}

// Common way out of a failed read: closes the result, writes statement and reason to the status
// log, warns the user and returns the error code for the caller to pass on.
QString LeseFehlschlag(common::MainContext* m, const QString& sql, const QString& grund) {
    m->lzQuery->Close();
    Zeile(m->frm1_rtf1_Status, 100, kRot, QStringLiteral("\tSQL Fehler => ") + sql);
    if (!grund.isEmpty()) Zeile(m->frm1_rtf1_Status, 0, kRot, QStringLiteral("\t") + grund);
    SqlWarnung(QStringLiteral("Form1 -> SQL Fehler!\r\rSQL: ") + sql, grund, QStringLiteral("FunktionDatenbank::DB_TabelleLesen"));
    return common::kSqlError;
}

void GitterFuellen(common::MainContext* m, vcl::TStringGrid* gitter, const std::vector<QByteArray>& zeilen,
                   int felder) {
    const int n = int(zeilen.size());
    vcl::TProgressBar* balken = m->frm1_proBalken;
    // The bar moves about ten times. 250 rows give a step of 25; fewer than ten give 0, which the
    // test in the loop takes as no movement at all.
    m->iProBalkenSchritt = n > 0 ? n / 10 : 1;
    if (balken) balken->setMax(n);
    gitter->BeginUpdate();
    // One column more than the result has, because column 0 holds the records.
    gitter->setColCount(felder + 1);
    gitter->setRowCount(qMax(2, n + 1));
    // For an empty result the loop writes nothing, and the old first record would stay. The empty
    // cell is also how the records page recognises a result without rows.
    gitter->setCell(0, 1, QString());
    int zaehler = 0;
    for (int k = 0; k < n; ++k) {
        gitter->model()->setCellBytes(0, k + 1, zeilen[size_t(k)]);
        if (balken && m->iProBalkenSchritt > 0 && ++zaehler == m->iProBalkenSchritt) {
            zaehler = 0;
            balken->setPosition(k);
        }
    }
    gitter->EndUpdate();
    if (balken) balken->setPosition(0);
}

}  // namespace

// Collects the whole result in memory before it touches list or grid, so a statement that fails
// halfway leaves the old rows standing. Then it fills both, closes the result and determines the
// origin of the rows.
QString DatensaetzeLesen(const QString& sql, vcl::TStringGrid* gitter, vcl::TListBox* felder,
                         DatensatzHerkunft* herkunft) {
    common::MainContext* m = common::Main();
    if (!m || !m->lzQuery || !common::DB_ConnectPruefen(0)) return common::kDbFehler;
    if (sql.trimmed().isEmpty()) return common::kSqlBefehl;
    vcl::TSQLQuery& q = *m->lzQuery;
    try {
        if (!gitter || !felder) return LeseFehlschlag(m, sql, QStringLiteral("Keine Tabelle für die Datensätze"));
        if (q.SQLConnection() != m->lzBank) q.setSQLConnection(m->lzBank);
        q.setSQL(sql);
        if (!q.OpenStreaming()) return LeseFehlschlag(m, sql, q.LastError());

        const int n = q.FieldCount();
        const std::vector<bool> datum = common::DatumSpalten(q);
        std::vector<bool> nullFlags(size_t(n), false);
        std::vector<QByteArray> zeilen;
        for (; !q.Eof(); q.Next()) {
            // k is the number of the record being read. With 3 fields and 2 records, record 0 sets
            // flags 0 to 2 and record 1 sets 1 and 2 again, so field 2 keeps the flag of the last
            // record. From record n on the loop has nothing to do.
            const qint64 k = qint64(zeilen.size());
            // field k's flag from record k; the last record's flags stand for the fields beyond
            for (qint64 i = k; i < n; ++i) nullFlags[size_t(i)] = q.IsNull(int(i));
            zeilen.push_back(common::ZeileGetragen(q, 0, datum));
        }
        // The loop also ends when fetching breaks off, so the error is checked before the rows
        // count as complete.
        if (q.LastErrorNumber() != 0 || !q.LastError().isEmpty()) return LeseFehlschlag(m, sql, q.LastError());
        // The grid counts rows as int and needs one more for the titles; at INT_MAX that sum would
        // overflow.
        if (zeilen.size() >= size_t(INT_MAX))
            return LeseFehlschlag(m, sql, QStringLiteral("Zu viele Zeilen für die Tabelle"));

        const qint64 records = qint64(zeilen.size());
        felder->Clear();
        // Built while the result is still open, since names, types and sizes are asked from the
        // query.
        felder->setItems(FeldListe(q, nullFlags, records));
        if (Protokollieren()) {
            Zeile(m->frm1_rtf1_Status, 0, kMaroon, QStringLiteral("SQL-Befehl  \t") + sql);
            Zeile(m->frm1_rtf1_Status, 0, kMaroon,
                  QStringLiteral("SQL-Rückgabe\tSpalten/Zeilen = %1/%2").arg(n).arg(records));
        }
        GitterFuellen(m, gitter, zeilen, n);
        common::GitterWerteGetragen(gitter, true);
        // the result is closed before the origin asks the server about its table
        const std::vector<vcl::TFieldInfo> spaltenInfo = q.Fields();
        // spaltenInfo is a copy, so the column data outlives the closing.
        q.Close();
        // Set only after a successful read. After a failed statement the old origin stays,
        // matching the rows still shown.
        if (herkunft) *herkunft = HerkunftErmitteln(spaltenInfo, m->lzBank->Database, m->lzBank, sql);
        // Rows come first, then columns; callers recognise success by the leading pipe.
        return QStringLiteral("|%1|%2||").arg(records).arg(n);
    } catch (const std::exception& e) {
        return LeseFehlschlag(m, sql, QString::fromUtf8(e.what()));
    }
}

}  // namespace pelsamo
