#include "orders/reports/exportieren.h"

#include "common/ausgabe_einstellungen.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/reports/fremde_zeichen_melden.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/search/suchdialog.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/db.h"
#include "platform/gridzelle.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// A grid whose rows (or whose value record) are order records.
bool AuftragsGitter(const TForm1& f, const QObject* komponente) {
    return komponente && (komponente == f.frm1_grd1_Liste || komponente == f.frm1_grd8_Liste ||
                          komponente == f.frm1_grd2_Auftrag || komponente == f.frm1_grdAuftrag ||
                          (Form6 && komponente == Form6->frm6_grdDaten));
}

}  // namespace

common::AusgabePolitik AusgabePolitikTK() {
    TForm1* f = Form1;
    if (!f) return common::AusgabePolitik();
    common::AusgabePolitik p = common::AusgabeEinstellungen(*f, f->zExportVorl);
    p.stempel = [](int code, const QString& option) { return common::ZeitStempel(code, option); };
    p.rechtExport = [] { return common::Sicherheit(1, 36); };
    p.rechtDrucken = [] { return common::Sicherheit(1, 35); };
    // the order grids write the sender and the order end with the names as typed
    p.zeileGezeigt = [](QObject* komponente, const QString& zeile) {
        return Form1 && AuftragsGitter(*Form1, komponente) ? RecordGezeigt(zeile) : zeile;
    };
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


// The characters of a text component that Windows-1252 lacks (the order text shows
// them as stored, the history and the lists what was typed).
QString FremdeZeichenImText(QObject* komponente) {
    if (auto* r = qobject_cast<vcl::TRichEdit*>(komponente)) return vcl::ansiFremdeZeichen(r->Text());
    if (auto* m = qobject_cast<vcl::TMemo*>(komponente)) return vcl::ansiFremdeZeichen(m->Lines().join(u'\n'));
    if (auto* l = qobject_cast<vcl::TListBox*>(komponente)) return vcl::ansiFremdeZeichen(l->Items().join(u'\n'));
    return QString();
}

// The orders of an order grid (the lists, the search and list dialog's grid: a record a
// row; the data grids: the record of the order shown) whose values hold characters
// Windows-1252 lacks, as the outputs write them (`zeichen`: those characters). Only rows
// kept as UTF-16 hold one, or names stored in their form.
QStringList AuftraegeMitFremdenZeichen(TForm1& f, int art, QObject* komponente, QString& zeichen) {
    auto* g = qobject_cast<vcl::TStringGrid*>(komponente);
    if (!g) return {};
    QStringList nummern;
    const auto pruefen = [&nummern, &zeichen](const vcl::StringGridModel* daten, int c, int r) {
        const QByteArrayView zelle = daten->cellBytes(c, r);
        if (!vcl::ZelleBreit(zelle) && !zelle.contains(QByteArrayView("&#"))) return;
        const QString record = RecordGezeigt(vcl::ZelleText(zelle));
        const QString fremd = vcl::ansiFremdeZeichen(record);
        if (fremd.isEmpty()) return;
        zeichen = vcl::ansiFremdeZeichen(zeichen + fremd);
        const QString nummer = common::FeldGetrimmt(record, feld::Auftragnummer);
        if (!nummer.isEmpty() && !nummern.contains(nummer)) nummern << nummer;
    };
    if (art == common::kArtGridPaar && (g == f.frm1_grd2_Auftrag || g == f.frm1_grdAuftrag)) {
        pruefen(g->model(), 1, 0);
    } else if (art == common::kArtGridPipe &&
               (g == f.frm1_grd1_Liste || g == f.frm1_grd8_Liste || (Form6 && g == Form6->frm6_grdDaten))) {
        for (int r = 1; r < g->RowCount(); ++r) pruefen(g->model(), 0, r);
    }
    return nummern;
}

}  // namespace

QString Exportieren(int art, int ziel, int extra, const QString& titel, const QString& datei, QObject* komponente) {
    common::AusgabePolitik p = AusgabePolitikTK();
    QString fremd = FremdeZeichenImText(komponente);
    if (const auto* g = qobject_cast<const vcl::TStringGrid*>(komponente))
        fremd = vcl::ansiFremdeZeichen(fremd + common::FremdeZeichenImGitter(g));
    QStringList auftraege;
    if (Form1) {
        QString namen;
        auftraege = AuftraegeMitFremdenZeichen(*Form1, art, komponente, namen);
        fremd = vcl::ansiFremdeZeichen(fremd + namen);
    }
    const QString r = common::ExportierenKern(p, art, ziel, extra, titel, datei, komponente);
    Zurueck(p);
    // the HTML page and the RTF document hold every character; a text file (and the
    // print made from it) holds '?' for these: they are named
    if (fremd.isEmpty() || r.isEmpty() || r.startsWith(common::kErgebnisFehler)) return r;
    common::FremdeZeichen genannt;
    genannt.zeichen = fremd;
    genannt.auftraege = auftraege;
    if (ziel == 30 || ziel == 40) {
        // the page or document asked for holds them; the text file written beside it by itself does not
        if (Form1 && (ziel == 40 || p.htmlBegleitdateien)) FremdeZeichenMelden(*Form1, false, r, genannt);
    } else {
        vcl::MsgBox(common::FremdeZeichenText(genannt) + QStringLiteral("\r\r") +
                        (ziel == 0 ? QStringLiteral("Im Ausdruck und in der Exportdatei") : QStringLiteral("In der Exportdatei")) +
                        QStringLiteral(" stehen sie als '?'; die RTF Datei daneben enthält sie:\r") +
                        common::EndungErsetzen(r, QStringLiteral(".rtf")),
                    QStringLiteral("Export"), vcl::mbOK | vcl::mbIconWarning);
    }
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
