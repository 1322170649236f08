#include "editor/data/exportieren.h"

#include "common/ausgabe_einstellungen.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "editor/app/hauptfenster.h"
#include "platform/components.h"
#include "platform/services.h"

namespace pelsamo {

common::AusgabePolitik AusgabePolitikVP() {
    TForm1* f = Form1;
    if (!f) return common::AusgabePolitik();
    common::AusgabePolitik p = common::AusgabeEinstellungen(*f, f->zExportPrgStart);
    p.stempel = [](int code, const QString& option) { return common::ZeitStempelEditor(code, option); };
    p.rechtExport = [] { return common::SicherheitEditor(1, 55); };
    p.druckPfad = false;
    p.versteckteAuslassen = false;
    p.auswahlAb = 2;
    p.rtfNameMussExistieren = true;
    p.nichtGefundenFlags = 0;
    p.nichtGefundenCaption = QString();
    p.extraIstSelektor = true;
    p.txtArgumentErsetzt = false;
    p.htmlSpaltenAusAuswahl = false;
    // the page holds every character; a Windows-1252 file beside it would not, and
    // would replace the text and RTF exports the user made before
    p.htmlBegleitdateien = false;
    // the search grid, the fields grid and the users grid show a row number their records do not hold
    p.nummerSpalte = [](QObject* k) {
        return k && (k->objectName() == QLatin1String("frm6_grdDaten") ||
                     k->objectName() == QLatin1String("frm1_grd7_Fields") ||
                     k->objectName() == QLatin1String("frm1_grd8_Benutzer"));
    };
    p.debugCaption = QString();
    p.debugFlags = 0;
    return p;
}

namespace {

// Where the rows of this grid can be written with every character: the query builder's
// HTML page (its own result grid offers it, every other grid's rows reach it through
// the SQL search).
QString JedesZeichenAusgeben(const vcl::TStringGrid* gitter) {
    if (gitter->objectName() == QLatin1String("frm7_grd2_Daten"))
        return QStringLiteral("Die Ausgabe als HTML Dokument nimmt jedes Zeichen.");
    return QStringLiteral("Jedes Zeichen nimmt das HTML Dokument der SQL Suche (F2).");
}

}  // namespace

QString Exportieren(int art, int ziel, int extra, const QString& titel, const QString& datei, QObject* komponente) {
    // Text files are Windows-1252, where such a character would become '?'; the
    // HTML page (30) and RTF (40) write every character.
    if (ziel != 30 && ziel != 40)
        if (const auto* gitter = qobject_cast<const vcl::TStringGrid*>(komponente)) {
            const QString fremd = common::FremdeZeichenImGitter(gitter);
            if (!fremd.isEmpty()) {
                vcl::MsgBox(common::FremdeZeichenSatz(fremd) +
                                QStringLiteral("\r\rDie Exportdatei wurde nicht geschrieben. ") +
                                JedesZeichenAusgeben(gitter),
                            QStringLiteral("Export"), vcl::mbOK | vcl::mbIconWarning);
                return common::kErgebnisFehler;
            }
        }
    common::AusgabePolitik p = AusgabePolitikVP();
    const QString r = common::ExportierenKern(p, art, ziel, extra, titel, datei, komponente);
    if (Form1) Form1->zHTMLDaten = p.htmlDaten;
    return r;
}

QString Exportausgabe(int ziel, int selektor, const QString& titel, const QString& datei) {
    common::AusgabePolitik p = AusgabePolitikVP();
    const QString r = common::ExportausgabeKern(p, ziel, selektor, titel, datei);
    if (Form1) Form1->zHTMLDaten = p.htmlDaten;
    return r;
}

QString ExportDateiOeffnen(const QString& datei) {
    return common::ExportProgrammStarten(AusgabePolitikVP(), datei) ? datei : common::kErgebnisExportProgramm;
}

}  // namespace pelsamo
