#include "orders/reports/exportieren.h"

#include "common/ausgabe_einstellungen.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"

namespace kortavel {

common::AusgabePolitik AusgabePolitikTK() {
    TForm1* f = Form1;
    if (!f) return common::AusgabePolitik();
    common::AusgabePolitik p = common::AusgabeEinstellungen(*f, f->zExportVorl);
    p.stempel = [](int code, const QString& option) { return common::ZeitStempel(code, option); };
    p.rechtExport = [] { return common::Sicherheit(1, 36); };
    p.rechtDrucken = [] { return common::Sicherheit(1, 35); };
    p.druckWiederholen = [](const QString& titel, bool aktiv) {
        if (!Form1) return;
        auto* item = Form1->findChild<vcl::TMenuItem*>(QStringLiteral("frm1_menuDrucken_Wiederholen"));
        if (!item) return;
        if (aktiv) item->setHint(titel);
        item->setEnabled(aktiv);
    };
    return p;
}

namespace {

// Every call normalises the HTML settings of the window.
void Zurueck(const common::AusgabePolitik& p) {
    if (Form1) Form1->zHTMLDaten = p.htmlDaten;
}

}  // namespace

QString Exportieren(int art, int ziel, int extra, const QString& titel, const QString& datei, QObject* komponente) {
    common::AusgabePolitik p = AusgabePolitikTK();
    const QString r = common::ExportierenKern(p, art, ziel, extra, titel, datei, komponente);
    Zurueck(p);
    return r;
}

QString Exportausgabe(int ziel, int selektor, const QString& titel, const QString& datei) {
    common::AusgabePolitik p = AusgabePolitikTK();
    const QString r = common::ExportausgabeKern(p, ziel, selektor, titel, datei);
    Zurueck(p);
    return r;
}

bool Drucken(int modus, int reserviert, const QString& datei) {
    (void)reserviert;
    return common::DruckenKern(AusgabePolitikTK(), modus, datei);
}

}  // namespace kortavel
