/*
 * Reports on the connected server in two ways: one entry point walks the tables of the main
 * connection and logs their row and column counts, the other opens a second connection for a
 * single statement and closes it again. Both take their connection and query objects from Form1
 * and give up early when these are absent. Inside the try blocks a failed database call throws
 * Abbruch, so each function has one error exit, which picks up the reason, closes what was open,
 * writes red lines to the main status log and returns the failure value.
 */
#include "editor/data/db_dbank.h"

#include "editor/app/hauptfenster.h"

#include "common/db_connect.h"
#include "common/db_fehlerlage.h"
#include "common/db_protokoll.h"
#include "common/zeitstempel.h"
#include "platform/components.h"
#include "platform/db.h"
#include "platform/sqltext.h"

#include <exception>

namespace pelsamo {

using namespace common::db;

namespace {

// Carries no text on purpose: the reason stays in the query or connection and the handler fetches
// it with Grund. A std::exception brings its own text instead.
struct Abbruch {};

// Flags travel as text in the pipe record that DB_BenutzerFunktionen builds: true is "-1", false
// is "0".
QString FlagText(bool an) { return an ? QStringLiteral("-1") : QStringLiteral("0"); }

QString Stempel() { return common::ZeitStempelEditor(12); }

// Does nothing while the form or its panel does not exist, so callers need no check of their own.
void InfoPanel(const QString& text, int farbe) {
    if (!Form1 || !Form1->frm1_pan8_Info) return;
    Form1->frm1_pan8_Info->setCaption(text);
    Form1->frm1_pan8_Info->setFontColor(farbe);
}

// The query's error text wins; the connection's is the fallback when the query has none, as with a
// connection that could not be opened. An empty result makes the callers leave out the reason
// line.
QString Grund(const vcl::TSQLConnection* bank, const vcl::TSQLQuery* query) {
    if (query && !query->LastError().isEmpty()) return query->LastError();
    return bank ? bank->LastError() : QString();
}

// The number of rows of a table and the number of its columns, without fetching its rows.
void Zaehlen(vcl::TSQLQuery& q, const QString& tabelle, qint64& zeilen, int& spalten) {
    // The table name goes into the statement as it stands, so the caller must pass it already
    // quoted. COUNT(*) without GROUP BY yields exactly one row, which is why field 0 is read
    // without an Eof check.
    q.setSQL("SELECT COUNT(*) FROM " + tabelle);
    if (!q.Open()) throw Abbruch{};
    zeilen = q.Field(0).toLongLong();
    q.Close();
    // LIMIT 0 returns no rows but still describes the columns, so FieldCount works at little cost
    // even on a huge table.
    q.setSQL("SELECT * FROM " + tabelle + " LIMIT 0");
    if (!q.Open()) throw Abbruch{};
    spalten = q.FieldCount();
    q.Close();
}

// ER_DBACCESS_DENIED_ERROR: no rights on the database asked for
constexpr unsigned kKeinZugriff = 1044;

// What a user without rights on the system database cannot use, said once for
// each user and server in the status log (it comes at every connect).
void OhneSystembankMelden(QObject* log, const QString& benutzer, const QString& host, const QString& grund) {
    // Lives as long as the program. The key joins user and host, so the same user on a second
    // server is reported once more.
    static QStringList gemeldet;
    const QString wer = benutzer + u'@' + host;
    if (gemeldet.contains(wer)) return;
    gemeldet << wer;
    if (!log) log = Form1 ? Form1->frm1_rtf1_Status : nullptr;
    Zeile(log, 100, kMaroon, "\t" + ServerGrundWorte(kKeinZugriff, grund));
    Zeile(log, 0, kMaroon, "\tDie Benutzerverwaltung (Reiter 'DB Benutzer') steht diesem Datenbankbenutzer nicht zur "
                           "Verfügung; die Liste der Datenbanken zeigt die Datenbanken, die er sehen darf.");
}

}  // namespace

QString DB_DBank_Lesen(int modus, int zeigen, const QString& label, QObject* log, QObject*) {
    if (!common::DB_ConnectPruefen(0)) return QStringLiteral("db_error");
    TForm1* m = Form1;
    if (!m || !m->lzBank || !m->lzQuery) return QStringLiteral("db_error");
    QString grund;
    try {
        if (zeigen == 1) vcl::MsgBox("DB Connect: \r\r" + m->lzBank->ParamsText(true), QString());
        const bool texte = Protokollieren();
        if (texte) Zeile(log, 100, kGruen, "\tDatenbank-Befehl: " + QString::number(modus));
        // Other modes end here with the same empty string that a completed mode 1 returns.
        if (modus != 0 && modus != 1) return QString();
        const QStringList tabellen = m->lzBank->TableNames();
        // An empty list alone is no failure, since a database may have no tables; only together
        // with an error text does it abort.
        if (!m->lzBank->LastError().isEmpty() && tabellen.isEmpty()) throw Abbruch{};
        if (modus == 0) return QStringLiteral("db_ok");

        if (texte) Zeile(log, 101, kNavy, "\tTabellen\t" + QString::number(tabellen.size()));
        for (int i = 0; i < tabellen.size(); ++i) {
            const QString name = tabellen[i].trimmed();
            // The quoted form is for statements, the plain name for the log line.
            const QString tabelle = vcl::SqlIdent(name, m->zHochkomma);
            if (texte) {
                QString zeile = "\tTabelle " + QString::number(i + 1) + ":\t" + name;
                if (m->oDebug) zeile += " => SELECT * FROM " + tabelle;
                Zeile(log, 0, kGruen, zeile);
            }
            // Counting runs even when status lines are off, so an unreadable table still leads to
            // "sql_error". The first such table ends the walk and later ones are not visited.
            qint64 zeilen = 0;
            int spalten = 0;
            Zaehlen(*m->lzQuery, tabelle, zeilen, spalten);
            if (texte)
                Zeile(log, 0, kNavy,
                      "\t\tRecord Anzahl: " + QString::number(zeilen) + " / Field Anzahl: " + QString::number(spalten));
        }
        return QString();
    } catch (const Abbruch&) {
        grund = Grund(m->lzBank, m->lzQuery);
    } catch (const std::exception& e) {
        grund = QString::fromLocal8Bit(e.what());
    }
    m->lzQuery->Close();
    Zeile(m->frm1_rtf1_Status, 100, kRot, "\tDB/SQL Fehler => " + label);
    if (!grund.isEmpty()) Zeile(m->frm1_rtf1_Status, 0, kRot, "\t" + grund);
    SqlWarnung("Form1 -> DB/SQL Fehler!\r\rSQL: " + label, grund, "FunktionDatenbank::DB_DBank_Lesen");
    return QStringLiteral("sql_error");
}

// The second connection lives for one call: open, run, close. Parameter checks come first, and
// each failure after the connection attempt passes through the common exit at the end.
int DB_BenutzerFunktionen(int modus, const QString& parameter, const QString& sql, QObject* ziel, QObject* log) {
    if (sql.isEmpty()) return 0;
    TForm1* m = Form1;
    if (!m || !m->lzBankB || !m->lzQueryB) return 0;
    // The default record uses the main access data with mysql as the database. With oCompress off,
    // oLoginManu on and oEncrypted off, its middle reads "|mysql|0|-1|0|". It holds the password
    // in plain text, so it must go through ParameterMaskiert before it is displayed.
    const QString p = !parameter.isEmpty()
                          ? parameter
                          : "|" + m->zDatenbank + "|" + m->zDatabase + "|mysql|" + FlagText(m->oCompress) + "|" +
                                FlagText(m->oLoginManu) + "|" + FlagText(m->oEncrypted) + "|" + m->zBenutzer + "|" +
                                m->zPasswort + "|";
    if (m->oDebug) Debug("Übergabeparameter DB:\r\r" + ParameterMaskiert(p));
    vcl::TSQLConnection& bank = *m->lzBankB;
    vcl::TSQLQuery& q = *m->lzQueryB;
    // A connection found open is only closed: the statement does not run and the result is 0.
    if (bank.Connected()) {
        bank.Close();
        InfoPanel("Verbindung nicht aktiv - " + Stempel(), kMaroon);
        Zeile(log, 100, kMaroon, "\tDatenbank getrennt => mysql");
        return 0;
    }
    QString grund;
    try {
        common::DbParameter dp = common::DbParameterLesen(p);
        dp.loginPrompt = false;
        common::DbParameterSetzen(bank, dp);
        if (!bank.Open()) {
            // a user without rights on the system database still sees his own databases
            if (modus != 3 || bank.LastErrorNumber() != kKeinZugriff) throw Abbruch{};
            OhneSystembankMelden(log, bank.UserName, bank.HostName, bank.LastError());
            // MySQL accepts a login without a default database. The emptied name also selects the
            // wording of the log line below.
            bank.Database.clear();
            if (!bank.Open()) throw Abbruch{};
        }
        q.setSQLConnection(&bank);
        InfoPanel("Verbindung aktiv - " + Stempel(), kGruen);
        Zeile(log, 0, kGruen, " ");
        Zeile(log, 100, kGruen,
              bank.Database.isEmpty() ? QStringLiteral("\tDatenbankserver verbunden (ohne die Datenbank mysql)")
                                      : QStringLiteral("\tDatenbank mysql.user verbunden => mysql"));
        switch (modus) {
            case 1: {
                auto* grid = qobject_cast<vcl::TStringGrid*>(ziel);
                // A missing or wrong target is caught before the statement runs, and the
                // exception's own text becomes the reason shown.
                if (!grid) throw std::runtime_error("no grid");
                q.setSQL(sql);
                if (!q.Open()) throw Abbruch{};
                // Row 0 is left for the heading: 3 records give 4 grid rows, filled from 1 to 3.
                grid->setRowCount(int(q.RecordCount() + 1));
                for (int r = 1; !q.Eof(); q.Next(), ++r) {
                    // Each value is closed by a pipe, so the values a and b become "|a|b|".
                    QString record = QStringLiteral("|");
                    for (int i = 0; i < q.FieldCount(); ++i) record += Wert(q, i) + u'|';
                    grid->setCell(0, r, record);
                }
                break;
            }
            case 2:
                // Logged before execution, so a failing command also appears in the log.
                Zeile(log, 100, kGruen, "\tBenutzer-Befehl:");
                Zeile(log, 0, kGruen, "\t \t \t" + sql);
                q.setSQL(sql);
                if (!q.ExecSQL()) throw Abbruch{};
                vcl::ProcessMessages();
                break;
            case 3: {
                auto* box = qobject_cast<vcl::TListBox*>(ziel);
                if (!box) throw std::runtime_error("no list box");
                // Cleared before the query, so after a failure the box is empty instead of showing
                // old entries.
                box->Clear();
                Zeile(log, 100, kGruen, "\tDatenbank-Befehl:");
                Zeile(log, 0, kGruen, "\t \t \t" + sql);
                q.setSQL(sql);
                if (!q.Open()) throw Abbruch{};
                QStringList eintraege;
                // k counts rows read, not entries kept: 100 rows with 10 empty values give 90
                // entries.
                for (int k = 0; k < 100 && !q.Eof(); ++k, q.Next()) {
                    const QString wert = Wert(q, 0);
                    if (!wert.isEmpty()) eintraege << wert;
                }
                box->setItems(eintraege);
                break;
            }
            default: break;
        }
        // Every mode that succeeds arrives here, including those that only connect. The query is
        // closed before the connection it runs on.
        q.Close();
        bank.Close();
        Zeile(log, 100, kGruen, "\tDatenbank getrennt => mysql");
        return 1;
    } catch (const Abbruch&) {
        grund = Grund(&bank, &q);
    } catch (const std::exception& e) {
        grund = QString::fromLocal8Bit(e.what());
    }
    // closed here too, so that the next call works instead of only closing it
    q.Close();
    bank.Close();
    Zeile(m->frm1_rtf1_Status, 100, kRot, "\tBenutzer-/Datenbankfunktion Fehler => " + sql);
    if (!grund.isEmpty()) Zeile(m->frm1_rtf1_Status, 0, kRot, "\t" + grund);
    SqlWarnung("Form1 -> Benutzer-/Datenbankfunktion Fehler!\r\rDBank msql/SQL: " + ParameterMaskiert(p) + " / " + sql,
               grund, "FunktionDatenbank::DB_BenutzerFunktionen");
    return 0;
}

}  // namespace pelsamo
