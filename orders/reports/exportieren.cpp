#include "orders/reports/exportieren.h"

#include "common/ausgabe_einstellungen.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/db.h"
#include "platform/services.h"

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


// The orders of an order grid holding characters Windows-1252 lacks (the list
// and the incoming list: a record a row; the data grid: the order shown). Only
// records kept as UTF-16 can hold one.
QStringList AuftraegeMitFremdenZeichen(TForm1& f, int art, QObject* komponente) {
    auto* g = qobject_cast<vcl::TStringGrid*>(komponente);
    QStringList nummern;
    if (!g) return nummern;
    const auto fremd = [](QByteArrayView zelle) {
        return vcl::ZelleBreit(zelle) && !vcl::ansiFremdeZeichen(vcl::ZelleText(zelle)).isEmpty();
    };
    const vcl::StringGridModel* daten = g->model();
    if (art == common::kArtGridPaar && g == f.frm1_grd2_Auftrag) {
        if (fremd(daten->cellBytes(1, 0))) nummern << common::FeldGetrimmt(g->Cells(1, 0), feld::Auftragnummer);
    } else if (art == common::kArtGridPipe && (g == f.frm1_grd1_Liste || g == f.frm1_grd8_Liste)) {
        for (int r = 1; r < g->RowCount(); ++r)
            if (fremd(daten->cellBytes(0, r))) nummern << common::FeldGetrimmt(daten->cell(0, r), feld::Auftragnummer);
    }
    nummern.removeAll(QString());
    return nummern;
}

// The characters of a text component that Windows-1252 lacks (the order text shows
// them as stored, the history and the lists what was typed).
QString FremdeZeichenImText(QObject* komponente) {
    if (auto* r = qobject_cast<vcl::TRichEdit*>(komponente)) return vcl::ansiFremdeZeichen(r->Text());
    if (auto* m = qobject_cast<vcl::TMemo*>(komponente)) return vcl::ansiFremdeZeichen(m->Lines().join(u'\n'));
    if (auto* l = qobject_cast<vcl::TListBox*>(komponente)) return vcl::ansiFremdeZeichen(l->Items().join(u'\n'));
    return QString();
}

}  // namespace

QString Exportieren(int art, int ziel, int extra, const QString& titel, const QString& datei, QObject* komponente) {
    common::AusgabePolitik p = AusgabePolitikTK();
    QString fremd = FremdeZeichenImText(komponente);
    if (const auto* g = qobject_cast<const vcl::TStringGrid*>(komponente))
        fremd = vcl::ansiFremdeZeichen(fremd + common::FremdeZeichenImGitter(g));
    QStringList auftraege;
    if (Form1 && !fremd.isEmpty()) auftraege = AuftraegeMitFremdenZeichen(*Form1, art, komponente);
    const QString r = common::ExportierenKern(p, art, ziel, extra, titel, datei, komponente);
    Zurueck(p);
    // the HTML page and the RTF document hold every character; a text file (and the
    // print made from it) holds '?' for these: they are named
    if (!fremd.isEmpty() && ziel != 30 && ziel != 40 && !r.isEmpty() && !r.startsWith(common::kErgebnisFehler)) {
        auftraege.sort();
        constexpr int kGenannt = 20;
        QString welche;
        if (!auftraege.isEmpty())
            welche = QStringLiteral(" (Aufträge: ") + QStringList(auftraege.mid(0, kGenannt)).join(QStringLiteral(", ")) +
                     (auftraege.size() > kGenannt ? QStringLiteral(" und %1 weitere").arg(auftraege.size() - kGenannt)
                                                  : QString()) +
                     u')';
        vcl::MsgBox(common::FremdeZeichenSatz(fremd) + welche + QStringLiteral("\r\r") +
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
