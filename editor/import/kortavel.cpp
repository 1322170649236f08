// Data files of the order program's versions 1 to 3: orders and archived
// orders, escalation levels, employees, sites, the list tables, and the texts
// of the selection lists.

#include "editor/import/importe.h"
#include "editor/import/protokoll.h"
#include "editor/import/schreiber.h"
#include "editor/import/verfahren.h"

#include "editor/app/hauptfenster.h"

#include "common/dateipipe.h"
#include "common/pipefeld_schreiben.h"
#include "common/pipefeld.h"
#include "common/zeitstempel.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"

namespace pelsamo::import {

namespace {

constexpr QChar kHistorieTrenner = QChar(0xB0);  // "°" ends each history entry

// The selection list a list entry type fills.
QString listenName(int typ) {
    switch (typ) {
    case 10: return "Auswahltext_8";
    case 11: return "Auswahltext_9";
    case 12: return "Auswahltext_5";
    case 13: return "Auswahltext_12";
    case 14: return "Auswahltext_13";
    case 15: return "Auswahltext_15";
    default: return QString();
    }
}

// Does the line as read hold text in front of its first "|"?
bool vorDemStrich(const Zeilenlage& z) {
    const QString& roh = (*z.zeilen)[z.k];
    return roh.contains('|') && !roh.startsWith('|');
}

// Orders and archived orders: dates from field 3, the import in the history,
// read, unlocked, nobody responsible.
void auftragUmformen(Zeilenlage& z, QObject* log) {
    const QString datumZeit = common::FeldGetrimmt(z.zeile, 3);
    const QString datum = DatumIso(datumZeit.mid(0, 10)), zeit = ZeitIso(datumZeit.mid(12, 8));
    if (datum.isEmpty() || zeit.isEmpty()) DatumFehler(log, z.k + 1, z.pfad, datumZeit);
    QString r = common::FeldErsetzt(z.zeile, 21, QString());
    r = common::FeldErsetzt(
        r, 29, HistorieMitImport(common::FeldGetrimmt(r, 29), common::ZeitStempelEditor(12) + " Importiert aus TK3"));
    r = common::FeldErsetzt(r, 30, "0");
    r = common::FeldErsetzt(r, 31, datum);
    r = common::FeldErsetzt(r, 33, datum);
    r = common::FeldErsetzt(r, 32, zeit);
    r = common::FeldErsetzt(r, 34, zeit);
    r = common::FeldErsetzt(r, 35, QString());
    // a date or time that could not be read stays unknown, never "today"
    if (datum.isEmpty()) z.nullFelder << 31 << 33;
    if (zeit.isEmpty()) z.nullFelder << 32 << 34;
    z.zeile = r;
}

Schritt umformen(int typ, Zeilenlage& z, QObject* log) {
    switch (typ) {
    case 1:
    case 2:
        auftragUmformen(z, log);
        break;
    case 3: {
        // text in front of the first "|" becomes field 1 (a line without "|" already is one field)
        if (vorDemStrich(z)) z.zeile = "|" + z.zeile;
        const QString text = common::FeldGetrimmt(z.zeile, 1);
        // basic entries are marked in the remark column; the order program keeps them
        if (text.contains("[Status") || text.contains("Stufe I"))
            z.zeile = common::FeldErsetzt(z.zeile, 2, "Grundeintrag = Nicht ändern!!!");
        break;
    }
    case 4: {
        if (z.k == 0) return Schritt::Auslassen;  // the header line
        QString r = "|" + common::DateiPipe(common::kPipeLesen, 11, z.zeile) + z.zeile;
        for (int i = 12; i <= 24; ++i) r = common::FeldErsetzt(r, i, common::DateiPipe(common::kPipeLesen, i + 1, r));
        for (int i : {17, 18, 25, 26, 27, 28, 29, 30}) r = common::FeldErsetzt(r, i, QString());
        z.zeile = r;
        break;
    }
    case 5: {
        if (z.k == 0) return Schritt::Auslassen;  // the header line
        const auto f = [&](int n) { return common::DateiPipe(common::kPipeLesen, n, z.zeile); };
        z.zeile = "|" + f(1) + "|" + f(3) + "|" + f(4) + "|" + f(5) + "|";
        break;
    }
    case 9:
        if (vorDemStrich(z)) z.zeile = "|" + z.zeile + "|";
        break;
    default:
        break;
    }
    return Schritt::Schreiben;
}

// One selection list from a whole file: its non-empty lines, each ended by CR,
// into the list's row; a list row that does not exist yet is added.
bool listeEintragen(int typ, const QStringList& zeilen, int dateiNr, const QString& ziel, QObject* log) {
    TForm1* f = Form1;
    vcl::TSQLConnection* bank = f->lzBank;
    QString text;
    for (const QString& z : zeilen)
        if (!z.isEmpty()) text += z + "\r";
    text = Bereinigen(text);
    const QString name = listenName(typ);
    const QString nr = "\t\t" + QString::number(dateiNr + 1) + "\t";
    // characters the code page lacks would be stored as '?'
    const QString fremd = vcl::ansiFremdeZeichen(text);
    if (!fremd.isEmpty()) {
        ++f->iImportFehler;
        Log(log, 1, vcl::clRed,
            nr + "Eintragen des Datensatzes (Record) NICHT erfolgreich. " + FremdeZeichenGrund("02_Inhalt", fremd));
        return true;
    }
    const QString sql = "UPDATE " + vcl::SqlIdent(ziel) + " SET `02_Inhalt`=" + vcl::SqlValue(bank, text) +
                        " WHERE `01_Auswahltext`=" + vcl::SqlValue(bank, name) + " LIMIT 1";
    if (f->oDebug)
        vcl::MsgBox("Trage Datensatz/Record ein:\r\r" + text + "\r\rzMaske:\r\r" + sql +
                        "\r\rAufgabe iTyp: " + QString::number(typ),
                    "Information");
    const bool texte = !f->oKeineTexte || f->oDebug;
    if (texte) Log(log, 0, vcl::clNavy, nr + "SQL = " + sql);
    qint64 betroffen = -1;
    bool ok = bank->Execute(sql, &betroffen);
    if (ok && betroffen == 0) {
        // the list row is missing: add it rather than report a write that did nothing
        const QString neu = "INSERT INTO " + vcl::SqlIdent(ziel) + " (`01_Auswahltext`,`02_Inhalt`) VALUES (" +
                            vcl::SqlValue(bank, name) + "," + vcl::SqlValue(bank, text) + ")";
        if (texte) Log(log, 0, vcl::clNavy, nr + "SQL = " + neu);
        ok = bank->Execute(neu, &betroffen) && betroffen == 1;
    }
    if (ok)
        ++f->iImportOK;
    else
        ++f->iImportFehler;
    Log(log, 1, ok ? vcl::clGreen : vcl::clRed,
        nr + (ok ? "Eintragen des Datensatzes (Record) erfolgreich."
                 : "Eintragen des Datensatzes (Record) NICHT erfolgreich. " + bank->LastError()));
    return true;
}

}  // namespace

QString HistorieMitImport(const QString& alt, const QString& eintrag) {
    const QString a = alt.trimmed();
    if (a.isEmpty()) return kHistorieTrenner + eintrag + kHistorieTrenner;
    return (a.endsWith(kHistorieTrenner) ? a : a + kHistorieTrenner) + eintrag + kHistorieTrenner;
}

bool Import_Tavrin_Kortavel(int, int index, const QString& ordner, const QString&, vcl::TListBox* liste,
                            vcl::TRichEdit* log) {
    try {
        Verfahren v;
        v.name = "Import_Tavrin_Kortavel";
        const Eintrag e = EintragLesen(index);
        const int typ = e.typ;
        // the selection-list rows are updated, never emptied
        v.leerenErlaubt = e.tabelle != "auswahltexte";
        if (typ >= 10) {
            v.dateiWeg = [typ, log](const QStringList& zeilen, int nr, const QString&, const QString& ziel) {
                return listeEintragen(typ, zeilen, nr, ziel, log);
            };
        } else {
            v.umformen = [typ, log](Zeilenlage& z) { return umformen(typ, z, log); };
        }
        v.umbenennen = [](QString& zeile) {
            zeile.replace("tavrin_kortavel_3", "tavrin_kortavel_4").replace("Tavrin_Kortavel_3", "tavrin_kortavel_4");
        };
        return Importieren(v, index, ordner, liste, log);
    } catch (const std::exception& ex) {
        vcl::MsgBox(QString::fromLocal8Bit(ex.what()), "FunktionenImportieren::Import_Tavrin_Kortavel()");
        return false;
    }
}

}  // namespace pelsamo::import
