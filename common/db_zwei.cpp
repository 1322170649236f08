/*
 * Runs one SQL statement on a second database connection and hands the result to a grid, a list
 * box or a label, with coloured lines in a log. The connection and its query belong to the main
 * context, so they outlast a call, and a connection that is already open is used again. The mode
 * picks the kind of statement and the target. A failure after the first checks leaves the work by
 * an exception and ends in one place, which logs it, warns the user and returns false.
 */
#include "common/db_zwei.h"

#include "common/db_connect.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "common/zeitstempel.h"
#include "platform/components.h"
#include "platform/db.h"

#include <QApplication>

#include <exception>

namespace common {

using namespace common::db;

namespace {

// Carries no text: it marks a database call that returned false, and the handler reads the reason
// from the query or the connection. Errors with a text of their own are thrown as
// std::runtime_error instead.
struct Fehlgeschlagen {};

// A label handed in wins; otherwise the open windows are searched by object name. The result can
// be null, so it is tested before each use.
vcl::TLabel* ErgebnisLabel(vcl::TLabel* ergebnis) {
    if (ergebnis) return ergebnis;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frm5_lb1_DBDaten")) return qobject_cast<vcl::TLabel*>(w);
        if (auto* l = w->findChild<vcl::TLabel*>(QStringLiteral("frm5_lb1_DBDaten"))) return l;
    }
    return nullptr;
}

// Reads only the row the query stands on. With fields a, b, c and `ab` = 1 the result is "|b|c|";
// with no field left it is "|".
QString PipeWerte(const vcl::TSQLQuery& q, int ab) {
    QString text = QStringLiteral("|");
    for (int i = ab; i < q.FieldCount(); ++i) text += Wert(q, i) + u'|';
    return text;
}

void ZweitAbfrageOeffnen(vcl::TSQLQuery& q) {
    if (!q.Open()) throw Fehlgeschlagen{};
}

// Parameters and the settings taken from the main connection must be in place before Open. The
// query is tied to the connection only once that has succeeded.
void ZweitVerbinden(MainContext* m, const QString& parameter, const QString& tabelle, QObject* log,
                    vcl::TStatusBar* leiste) {
    DbParameter p = DbParameterLesen(parameter);
    p.loginPrompt = false;
    DbParameterSetzen(*m->lzBankB, p);
    // the link reads and writes as the main connection does (it spoke latin1: '?' for 'ł')
    if (m->lzBank) WieHauptverbindung(*m->lzBank, *m->lzBankB);
    if (!m->lzBankB->Open()) throw Fehlgeschlagen{};
    if (leiste && leiste->PanelCount() > 0)
        leiste->Panels(0).setText(QStringLiteral(" Verbindung aktiv - ") + ZeitStempel(12, QString()));
    if (m->lzQueryB) m->lzQueryB->setSQLConnection(m->lzBankB);
    Zeile(log, 0, kGruen, QStringLiteral(" "));
    Zeile(log, 101, kGruen, QStringLiteral("\tDatenbank ") + p.datenbank + u'.' + tabelle + QStringLiteral(" verbunden"));
}

}  // namespace

bool DB_BankZweiDirekt(int modus, const QString& parameter, const QString& sql, const QString& tabelle,
                       QObject* gitter, QObject* log, vcl::TStatusBar* leiste, vcl::TLabel* ergebnis) {
    vcl::TLabel* label = ErgebnisLabel(ergebnis);
    // Cleared before the checks, so an earlier result does not stay beside a call that fails or
    // has nothing to run.
    if (label) label->setCaption(QString());
    if (sql.trimmed().isEmpty()) return false;
    MainContext* m = Main();
    if (!m) return false;
    if (DebugModus()) Debug(QStringLiteral("Übergabeparameter DB:\r\r") + ParameterMaskiert(parameter));
    QString grund;
    try {
        if (!m->lzBankB || !m->lzQueryB) throw std::runtime_error("no second connection");
        // An open second connection is used as it is, whatever parameters come.
        if (!m->lzBankB->Connected()) ZweitVerbinden(m, parameter, tabelle, log, leiste);
        vcl::TSQLQuery& q = *m->lzQueryB;
        // These modes leave out the first field of the result; their partners 1, 5 and 40 start at
        // field 0.
        const int ab = (modus == 11 || modus == 51 || modus == 42) ? 1 : 0;
        const QString befehl = QStringLiteral("\tSQL-Befehl: ") + sql;
        switch (modus) {
            case 1:
            case 11: {
                auto* grid = qobject_cast<vcl::TStringGrid*>(gitter);
                if (!grid) throw std::runtime_error("no grid");
                Zeile(log, 100, kBlau, befehl);
                q.setSQL(sql);
                ZweitAbfrageOeffnen(q);
                const qint64 n = q.RecordCount();
                // Row 0 is left untouched and records start at row 1, hence one row more than
                // there are records: 3 records give 4 rows.
                grid->setRowCount(int(n + 1));
                vcl::StringGridModel* model = grid->model();
                // Without the block each cell would signal its change; one refresh after the loop
                // replaces that. The earlier blocking state is put back, not simply switched off.
                const bool vorher = model->blockSignals(true);
                for (int r = 1; !q.Eof(); q.Next(), ++r) grid->setCell(0, r, PipeWerte(q, ab));
                model->blockSignals(vorher);
                model->refreshAll();
                break;
            }
            case 2:
                Zeile(log, 100, kGruen, QStringLiteral("\tBenutzer-Befehl:"));
                Zeile(log, 0, kGruen, QStringLiteral("\t \t \t") + sql);
                q.setSQL(sql);
                if (!q.ExecSQL()) throw Fehlgeschlagen{};
                // Pending events are handled here, so other handlers can run before this call
                // returns.
                vcl::ProcessMessages();
                break;
            case 3: {
                auto* box = qobject_cast<vcl::TListBox*>(gitter);
                if (!box) throw std::runtime_error("no list box");
                box->Clear();
                Zeile(log, 100, kBlau, befehl);
                q.setSQL(sql);
                ZweitAbfrageOeffnen(q);
                QStringList eintraege;
                // The limit counts rows read, not entries: 100 rows with 30 empty values give 70
                // entries.
                for (int k = 0; k < 100 && !q.Eof(); ++k, q.Next()) {
                    const QString wert = Wert(q, 0);
                    if (!wert.isEmpty()) eintraege << wert;
                }
                box->setItems(eintraege);
                break;
            }
            case 5:
            case 51: {
                Zeile(log, 100, kBlau, befehl);
                q.setSQL(sql);
                ZweitAbfrageOeffnen(q);
                const QString text = PipeWerte(q, ab);
                Zeile(log, 0, kNavy, QStringLiteral("\tFielddata: ") + text);
                if (label) label->setCaption(text);
                break;
            }
            case 40:
            case 42: {
                Zeile(log, 100, kRot, befehl);
                q.setSQL(sql);
                ZweitAbfrageOeffnen(q);
                QString text = QStringLiteral("|");
                for (int i = ab; i < q.FieldCount(); ++i) text += q.FieldName(i) + u'|';
                Zeile(log, 0, kMaroon, QStringLiteral("\tFielddata: ") + text);
                // The log shows the column names as they are; only the label gets the mapped text.
                if (label) label->setCaption(Abbilden166(text));
                break;
            }
            // An unknown mode runs no statement and still returns true, though the connection may
            // have been opened for it.
            default: break;
        }
        return true;
    } catch (const Fehlgeschlagen&) {
        // The query's error text comes first; the connection's stands in when the query is absent
        // or has none.
        grund = m->lzQueryB && !m->lzQueryB->LastError().isEmpty() ? m->lzQueryB->LastError()
                : m->lzBankB                                        ? m->lzBankB->LastError()
                                                                    : QString();
    } catch (const std::exception& e) {
        grund = QString::fromUtf8(e.what());
    } catch (...) {
    }
    Zeile(log, 100, kRot, QStringLiteral("\tDatenbankfunktion Fehler => ") + sql);
    if (!grund.isEmpty()) Zeile(log, 0, kRot, QStringLiteral("\t") + grund);
    Warnung(QStringLiteral("Form1 -> Datenbankfunktion Fehler!\r\rDBank msql/SQL: ") + ParameterMaskiert(parameter) +
                QStringLiteral(" / ") + sql,
            QStringLiteral("FunktionDatenbank::DB_BankZweiDirekt"));
    return false;
}

}  // namespace common
