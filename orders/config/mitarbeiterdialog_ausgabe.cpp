// The export, HTML and help pictures of the employee dialog's pages and the
// network manual on the user folder page.
#include <QBoxLayout>

#include "common/ausgabe.h"
#include "common/hilfe.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/mitarbeiterdialog_intern.h"
#include "orders/reports/exportieren.h"
#include "platform/components.h"

namespace kortavel {

namespace {

// The number goes to Exportieren as its second argument; it is the only value in which the Export
// and HTML buttons of a page differ.
constexpr int kZielExport = 1, kZielHtml = 30;

// Puts `neu` into the row of `nachbar`, right after it (and after those put there before).
void Dahinter(QWidget* nachbar, QList<QWidget*> neu) {
    // Without a parent there is no layout to search, so the new buttons simply stay where Knopf
    // created them.
    if (!nachbar || !nachbar->parentWidget()) return;
    QBoxLayout* zeile = nullptr;
    // The search covers nested layouts too, but indexOf finds direct items only, so the match is
    // the innermost row that holds the button itself and not a layout around that row.
    for (QBoxLayout* l : nachbar->parentWidget()->findChildren<QBoxLayout*>())
        if (l->indexOf(nachbar) >= 0) zeile = l;
    if (!zeile) return;
    // Counting up keeps the order of the list: with the neighbour at index 2, three new buttons
    // land at 3, 4 and 5.
    int pos = zeile->indexOf(nachbar) + 1;
    for (QWidget* w : neu) zeile->insertWidget(pos++, w);
}

}  // namespace

void form10::AusgabeBilderAnlegen(TForm10& d) {
    // Page 3 is left out because it has no grid to export; its manual button is added separately
    // below. The number builds the object names, so 2 gives frm10_img2_Export, frm10_img2_HTML and
    // frm10_img2_Hilfe.
    const struct {
        vcl::TButton* nachbar;
        int nr;  // page number in the names
        int art;
        const char* titel;
        vcl::TStringGrid* grid;
        const char* hilfe;
    } seiten[] = {
        {d.frm10_img1_Optionen, 1, common::kArtGridPipe, "Aktuelle Mitarbeiterliste", d.frm10_grd1_Liste,
         "Dialog Mitarbeiterverwaltung - Liste"},
        {d.frm10_img2_Optionen, 2, common::kArtGridPaar, "Aktuelle Mitarbeiterdaten", d.frm10_grd2_Eingabe,
         "Dialog Mitarbeiterverwaltung - Eingabe"},
        {d.frm10_img4_Optionen, 4, common::kArtGridPipe, "Aktuelle Mitarbeiterstatistik", d.frm10_grd4_Statistik,
         "Dialog Mitarbeiterverwaltung - Statistik"},
    };
    for (const auto& s : seiten) {
        QWidget* seite = s.nachbar->parentWidget();
        const QString nr = QString::number(s.nr);
        // The click handlers run long after this method has returned and its table is gone, so
        // they capture copies of these locals. The grid is captured as a pointer and must live as
        // long as the buttons.
        const int art = s.art;
        const QString titel = QString::fromUtf8(s.titel);
        vcl::TStringGrid* grid = s.grid;
        auto* exportieren = Knopf(seite, qPrintable("frm10_img" + nr + "_Export"), QStringLiteral("Export"),
                                  QStringLiteral("Exportieren"));
        exportieren->OnClick = [art, titel, grid](QObject*) {
            Exportieren(art, kZielExport, 0, titel, QString(), grid);
        };
        auto* html = Knopf(seite, qPrintable("frm10_img" + nr + "_HTML"), QStringLiteral("HTML"),
                           QStringLiteral("HTML Dokument erstellen"));
        html->OnClick = [art, titel, grid](QObject*) { Exportieren(art, kZielHtml, 0, titel, QString(), grid); };
        auto* hilfe = Knopf(seite, qPrintable("frm10_img" + nr + "_Hilfe"), QStringLiteral("?"),
                            QStringLiteral("Onlinehilfe"));
        const QString thema = QString::fromUtf8(s.hilfe);
        hilfe->OnClick = [thema](QObject*) { common::HilfeFunktion(1, 0, thema); };
        Dahinter(s.nachbar, {exportieren, html, hilfe});
    }
    // The button is looked up by its object name; if no such child exists, the page gets no manual
    // button.
    if (auto* netz = d.findChild<vcl::TButton*>(QStringLiteral("frm10_img3_OptNetz"))) {
        auto* anleitung = Knopf(netz->parentWidget(), "frm10_img3_Anleitung", QStringLiteral("Anleitung"),
                                QStringLiteral("Anleitung Netzwerk im PDF Dokument"));
        anleitung->OnClick = [](QObject*) {
            common::HilfeFunktion(2, 0, QString(), QStringLiteral("Anleitung_Netzwerk_Kortavel_4.pdf"));
        };
        Dahinter(netz, {anleitung});
    }
}

}  // namespace kortavel
