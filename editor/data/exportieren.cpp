#include "editor/data/exportieren.h"

#include "common/ausgabe_einstellungen.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "editor/app/hauptfenster.h"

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

QString Exportieren(int art, int ziel, int extra, const QString& titel, const QString& datei, QObject* komponente) {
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
