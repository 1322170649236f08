/*
 * Carries the files of one import entry into one table as a single all-or-nothing run. The entry
 * row gives the table and type, an empty query gives its column names, and each file line is
 * padded, passed to the caller's callbacks, cleaned, split at the bars and handed to one Schreiber
 * shared by all files. That Schreiber must be begun before the first row and is then either
 * completed or discarded, so the success counter moves only after completion. The main window
 * supplies the options and the connection, and takes the counts.
 */
#include "editor/import/verfahren.h"

#include "editor/app/hauptfenster.h"
#include "editor/import/datei.h"
#include "editor/import/protokoll.h"
#include "editor/import/quellen.h"
#include "editor/import/schreiber.h"

#include "common/pipefeld_schreiben.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "platform/signalende.h"
#include "platform/components.h"
#include "platform/datetime.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace pelsamo::import {

namespace {

// A field without the blanks that pad it; line breaks collected into it stay.
QString blankFrei(const QString& s) {
    qsizetype a = 0, e = s.size();
    while (a < e && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (e > a && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.mid(a, e - a);
}

}  // namespace

// One character replaces one character, and U+00A6 is not the bar "|", so cleaning a whole record
// before it is split cannot shift its fields.
QString Bereinigen(QString text) { return text.replace(QChar('\\'), QChar(0xA6)); }

QString DatumIso(const QString& text) {
    QDate d;
    if (!vcl::TryStrToDate(text.trimmed(), d)) return QString();
    return d.toString("yyyy-MM-dd");
}

QString ZeitIso(const QString& text) {
    const QString t = text.trimmed();
    // The format must match the whole text, so the one with seconds is tried first and the shorter
    // one catches the rest: "7:5" fails the first, matches the second and comes back as
    // "07:05:00".
    for (const char* f : {"H:m:s", "H:m"}) {
        const QTime z = QTime::fromString(t, QLatin1String(f));
        if (z.isValid()) return z.toString("HH:mm:ss");
    }
    return QString();
}

void DatumFehler(QObject* log, int zeile, const QString& pfad, const QString& text) {
    // Without a main window the count is skipped, but the line is still logged.
    if (Form1) ++Form1->iImportDatumFehler;
    Log(log, 0, kLogRot,
        "\t\t" + QString::number(zeile) + "\tDatum/Zeit nicht lesbar: >" + text + "<   (" + pfad + ") - bleibt leer");
}

Eintrag EintragLesen(int index) {
    Eintrag e;
    // An index outside the list gives the default entry: empty label and table, type 1.
    if (!Form1 || index < 0 || index >= Form1->lzImportQuellen.size()) return e;
    const QString zeile = Form1->lzImportQuellen[index];
    e.label = common::FeldGetrimmt(zeile, 1);
    e.tabelle = common::FeldGetrimmt(zeile, 3);
    bool zahl = false;
    e.typ = common::FeldGetrimmt(zeile, 5).toInt(&zahl);
    // toInt leaves 0 on failure, so the default has to be put back; a field that really holds "0"
    // keeps type 0.
    if (!zahl) e.typ = 1;
    return e;
}

bool Importieren(Verfahren v, int index, const QString& ordner, vcl::TListBox* liste, vcl::TRichEdit* log) {
    TForm1* f = Form1;
    if (!f || !liste || liste->Count() == 0 || ordner.isEmpty() || !QDir(ordner).exists() || index < 0) return false;
    f->frm1_proBalken->setPosition(0);
    Sanduhr sanduhr;
    const bool texte = !f->oKeineTexte || f->oDebug;
    // `v` is this function's own copy, so the caller's object never receives the entry; a callback
    // that needs the type must read it beforehand. The reference stays valid for the whole run.
    const Eintrag& e = v.eintrag = EintragLesen(index);
    if (f->oDebug)
        vcl::MsgBox("Funktion Importieren - zImpo:\r\r" + f->lzImportQuellen.value(index) + "\r\rAnzahl Files iAnzD: " +
                        QString::number(liste->Count()) + "\r\rAuswahl Index iTyp: " + QString::number(e.typ),
                    "Information");

    // Emptying: the rows present are replaced only when the import has gone through.
    bool leeren = false;
    // The question comes last, so it appears only when the option, the entry and the user's right
    // all permit emptying. Answering no does not cancel the import; the run goes on without
    // replacing the old rows.
    if (f->oTabLeeren && v.leerenErlaubt && common::SicherheitEditor(1, 13)) {
        leeren = f->oAbfrageAuto ||
                 vcl::MsgBox("Wollen Sie wirklich den Inhalt der Tabelle >" + e.tabelle + "<\rleeren!?",
                             "Tabelle leeren", vcl::mbYesNo | vcl::mbIconError) == vcl::idYes;
        if (leeren) Log(log, 100, kLogNavy, "\tTabelle leeren:\t" + e.tabelle + " (wird beim Eintragen ersetzt)");
    }

    vcl::TSQLConnection* bank = f->lzBank;
    // LIMIT 0 fetches no rows but still delivers the column names, in the table's order.
    const QString maske = "SELECT * FROM " + vcl::SqlIdent(e.tabelle) + " LIMIT 0";
    QStringList spalten;
    if (bank && bank->Connected()) {
        vcl::TSQLQuery q(bank);
        q.setSQL(maske);
        if (q.Open())
            for (int i = 0; i < q.FieldCount(); ++i) spalten << q.FieldName(i);
    }
    // One check covers a missing connection, a query that failed to open and a result without
    // columns.
    if (spalten.isEmpty()) {
        vcl::MsgBox("Tabellendaten konnten nicht geladen werden!?\r\r=> " + maske, "Information");
        return false;
    }
    const int n = int(spalten.size());
    Log(log, 102, kLogBlau, "\tFelder (" + QString::number(n) + "): |" + spalten.join('|') + "|");
    f->frm1_proBalken->setPosition(0);

    Schreiber schreiber(bank);
    schreiber.stopBeiFehler = !f->oErrorIgnore;
    schreiber.beiFehler = [&](const Schreiber::Fehler& fe) {
        Log(log, 1, kLogRot,
            "\t\t" + QString::number(fe.zeile) + "\tEintragen des Datensatzes (Record) NICHT erfolgreich. " + fe.text);
    };
    // Column 1 is the table's counter: field v of a line goes to column v+1.
    if (n < 2 || !schreiber.Beginnen(e.tabelle, spalten.mid(1), leeren)) {
        Log(log, 100, kLogRot, "\tImport nicht möglich:\t" + e.tabelle + "   " + schreiber.letzterFehler());
        vcl::MsgBox("Tabelle >" + e.tabelle + "< kann nicht beschrieben werden.\r\r" + schreiber.letzterFehler(),
                    "Information", vcl::mbOK | vcl::mbIconWarning);
        return false;
    }
    if (!schreiber.reste().isEmpty())
        Log(log, 100, kLogNavy, "\tReste abgebrochener Importe entfernt:\t" + schreiber.reste().join(", "));
    if (!schreiber.verdacht().isEmpty())
        Log(log, 100, kLogRot, "\t" + RestVerdacht(schreiber.verdacht()));

    int fehlerZeilen = 0;
    bool gestoppt = false;
    for (int dateiNr = 0; dateiNr < liste->Count() && !gestoppt; ++dateiNr) {
        liste->setItemIndex(dateiNr);
        liste->scrollToItem(liste->item(dateiNr));
        vcl::ProcessMessages();
        const QString name = liste->Item(dateiNr);
        const QString gefunden = DateiFinden(ordner, name);
        const QString pfad = gefunden.isEmpty() ? ordner + name : gefunden;
        Log(log, 100, kLogNavy,
            "\tImportiere:\t" + pfad + " => Exists: " + (gefunden.isEmpty() ? "0" : "-1") +
                "   iTyp: " + QString::number(e.typ));
        // A file that is not found, like an empty one below, is passed over without counting as an
        // error, so the entry can still succeed.
        if (gefunden.isEmpty()) continue;
        const TextDatei datei = TextLesen(pfad);
        const QStringList zeilen = Zeilen(datei.text);
        if (texte) Log(log, 100, kLogNavy, "\tDatei Datensätze:\t" + QString::number(zeilen.size()));
        if (zeilen.isEmpty()) continue;
        if (texte) Log(log, 100, kLogNavy, "\tLade " + e.label + ": " + pfad);
        // This is asked before the per-file reset, so a file the importer handles itself does not
        // trigger dateiAnfang.
        if (v.dateiWeg && v.dateiWeg(zeilen, dateiNr, pfad, schreiber.ziel())) continue;
        if (v.dateiAnfang) v.dateiAnfang();

        f->frm1_proBalken->setMax(int(zeilen.size()));
        Zeilenlage z;
        // The pointer refers to this file's local list, so a callback must not keep it beyond the
        // current file.
        z.zeilen = &zeilen;
        z.pfad = pfad.toLower();
        z.name = name;
        z.n = n;
        for (int k = 0; k < zeilen.size() && !gestoppt; ++k) {
            if (k % 200 == 0) {
                f->frm1_proBalken->setPosition(k + 1);
                vcl::ProcessMessages();
                // the program is to end: the run stops here and leaves the table as it was
                if (vcl::SignalEnde()) {
                    gestoppt = true;
                    break;
                }
            }
            z.k = k;
            z.zeile = zeilen[k];
            // The same object serves all lines of a file; without clearing, a NULL mark from one
            // line would carry over to the next.
            z.nullFelder.clear();
            // A line without any bar becomes a record whose field 1 is the whole line.
            if (!z.zeile.contains('|')) z.zeile = "|" + z.zeile + "|";
            if (texte)
                Log(log, 0, kLogBlau,
                    "\t\t" + QString::number(k + 1) + "\tImportdaten = " + z.zeile +
                        "    Anzahl Spalten: " + QString::number(n));
            // The padding gives short lines every field a rule may address. With n = 4, "|a|b|"
            // gains six bars, so fields 1 to 3 read "a", "b" and empty.
            z.zeile += QString(n + 2, '|');
            // Auslassen drops the line before renaming and writing; DateiEnde still writes it and
            // then leaves the file.
            const Schritt schritt = v.umformen ? v.umformen(z) : Schritt::Schreiben;
            if (schritt == Schritt::Auslassen) continue;
            if (v.umbenennen) v.umbenennen(z.zeile);
            // apostrophes and accents stay: the values are escaped, not cleaned
            const QString zeile = Bereinigen(z.zeile);
            const QStringList teile = zeile.split('|');
            // field w goes to value w-1
            QStringList werte;
            QSet<int> nullen;
            // Part 0 is the text before the first bar and is ignored. With n = 4, fields 1 to 3
            // become values 0 to 2 for table columns 2 to 4; further fields are dropped. The size
            // check matters because a callback may replace the padded record with a shorter one.
            for (int w = 1; w <= n - 1; ++w) {
                werte << (w < teile.size() ? blankFrei(teile[w]) : QString());
                if (z.nullFelder.contains(w)) nullen.insert(w - 1);
            }
            // This statement is built for the log only; the row itself goes to the Schreiber as
            // separate values.
            if (texte) {
                QStringList sql;
                for (int w = 0; w < werte.size(); ++w)
                    sql << (nullen.contains(w) ? QStringLiteral("NULL") : vcl::SqlValue(bank, werte[w]));
                Log(log, 0, kLogNavy,
                    "\t\t" + QString::number(k + 1) + "\tSQL = INSERT INTO " + vcl::SqlIdent(e.tabelle) + " VALUES (" +
                        sql.join(',') + ")");
            }
            if (!schreiber.ZeileWerte(werte, n - 1, k + 1, &nullen)) gestoppt = true;
            if (schritt == Schritt::DateiEnde) break;
        }
        // In debug mode, types 2 to 4 end after the first file whose lines were worked through;
        // skipped files do not reach this point.
        if (f->oDebug && e.typ >= 2 && e.typ <= 4) break;
    }
    // Completion is tried only if nothing stopped the loops, and a refused completion is discarded
    // just like a stopped run.
    const bool ok = !gestoppt && schreiber.Abschliessen();
    if (!ok) schreiber.Verwerfen();
    fehlerZeilen = int(schreiber.fehler().size());
    // Failed rows count even when the entry is discarded. With errors ignored, an entry can also
    // succeed and still report some.
    f->iImportFehler += fehlerZeilen;
    if (ok) f->iImportOK += schreiber.geschrieben();
    f->frm1_proBalken->setPosition(0);

    if (ok) {
        Log(log, 100, fehlerZeilen ? kLogRot : kLogGruen,
            "\t" + e.tabelle + ":\tEingetragen: " + QString::number(schreiber.geschrieben()) +
                "   Fehlerhaft: " + QString::number(fehlerZeilen));
        return true;
    }
    Log(log, 100, kLogRot,
        "\t" + e.tabelle + ":\tAbgebrochen, Tabelle unverändert.   Fehlerhaft: " + QString::number(fehlerZeilen) +
            (schreiber.letzterFehler().isEmpty() ? QString() : "   " + schreiber.letzterFehler()));
    if (!gestoppt && !schreiber.gestoppt() && !schreiber.letzterFehler().isEmpty()) {
        // the rows were written, but the end was refused: the summary alone would not say so
        vcl::MsgBox("Tabelle >" + e.tabelle + "< kann nicht beschrieben werden.\r\r" + schreiber.letzterFehler(),
                    "Information", vcl::mbOK | vcl::mbIconWarning);
    } else if (gestoppt || schreiber.gestoppt()) {
        // Override cursors form a stack: the top one is swapped for an arrow while the box waits,
        // then swapped back for the wait cursor, so each push is matched by a pop.
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        vcl::MsgBox("Fehler beim Importieren. Abbruch der Funktion.\r\r"
                    "Sie können die Option 'Eventuelle Fehlermeldungen ignorieren'\r"
                    "aktivieren, um den Importvorgang bei Fehler fortzuführen.",
                    "Information");
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return false;
}

}  // namespace pelsamo::import
