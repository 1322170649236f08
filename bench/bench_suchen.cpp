// The search and list dialog over the loaded order list of the real main
// window: a three-word search filling the result grid, and opening the dialog
// in list modes (start sequence and list refresh), against a plain loop that
// only tests the same words on the same rows. No database: the dialog works on
// the rows in memory. Run by bench/run_bench.sh.
//
//   bench_suchen [orders=100000]
//
// Prints per case: ours ms (median of 5) and the hits; targets: search < 100 ms,
// opening a list < 200 ms. The search and the loop run in pairs, each first in
// turn: each pair follows the table with the load average, then the
// min/median of the pair ratios.

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/search/suchdialog.h"
#include "orders/search/suchwoerter.h"
#include "tests/support/order_generator.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

#include "bench/bench_fenster.h"
#include "bench/messung.h"

using bench::Median;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    bench::Fenster fenster;
    kortavel::TForm1& form = *fenster.form;
    tk::test::ScriptedServices& svc = fenster.svc;
    form.zBenutzerAktuell = QStringLiteral("|Bench|x|1|");
    form.zIniDatei = fenster.programm.path() + QStringLiteral("/kunde.ini");
    form.zTempPfad = fenster.programm.path() + u'/';
    form.zKundePfad = fenster.programm.path() + u'/';

    const QStringList gespeichert = tk::test::OrderRows(anzahl, 4711);
    vcl::TStringGrid* liste = form.frm1_grd1_Liste;
    liste->BeginUpdate();
    liste->setRowCount(int(gespeichert.size()) + 1);
    for (int i = 0; i < gespeichert.size(); ++i) liste->setCell(0, i + 1, tk::test::LoadedForm(gespeichert[i]));
    liste->EndUpdate();
    form.iProBalkenSchritt = anzahl / 10;
    kortavel::Form6 = new kortavel::TForm6(&form);
    kortavel::TForm6& d = *kortavel::Form6;

    // three words taken from the data: two OR words and a NOT word
    const QString wort1 = common::DateiPipe(common::kPipeLesen, 2, liste->Cells(0, 1)).section(u' ', 0, 0);
    const QString wort2 = common::DateiPipe(common::kPipeLesen, 8, liste->Cells(0, 2), QStringLiteral("!!")).section(u' ', 0, 0);
    const QString filter = wort1 + u' ' + wort2 + QStringLiteral(" -Storniert");

    std::printf("Search and list dialog over %d loaded orders (median of 5 runs)\n", anzahl);
    std::printf("%-44s %10s %10s %10s\n", "", "loop ms", "ours ms", "hits");
    bool ok = true;

    // (a) the search: the words against every row, results into the grid
    std::vector<qint64> suche, schleife;
    std::vector<double> lasten;
    {
        int treffer = 0;
        svc.onShowModal = [&](QWidget*) {
            d.frm6_tmrStart->Fire();
            // in pairs, each side first in turn
            for (int lauf = 0; lauf < 5; ++lauf) {
                int n = 0;
                lasten.push_back(bench::Last());
                bench::ImWechsel(
                    lauf,
                    [&] {
                        d.frm6_cbFilter->setText(filter);
                        QElapsedTimer t;
                        t.start();
                        d.frm6_btnFilterGoClick(nullptr);
                        suche.push_back(t.elapsed());
                        treffer = d.frm6_grdDaten->RowCount() - 1;
                    },
                    [&] {
                        QElapsedTimer t;
                        t.start();
                        const kortavel::SuchWoerter w = kortavel::SuchWoerterZerlegen(filter, false);
                        QString puffer;
                        for (int r = 1; r < liste->RowCount(); ++r)
                            n += kortavel::SuchePasst(w, liste->model()->cellBytes(0, r), puffer);
                        schleife.push_back(t.elapsed());
                    });
                if (n != treffer) ok = false;
            }
            return vcl::idCancel;
        };
        kortavel::ListenDialogOeffnen(0);
        const qint64 m = Median(suche);
        std::printf("%-44s %10lld %10lld %10d%s\n", qPrintable("search \"" + filter + "\""),
                    static_cast<long long>(Median(schleife)), static_cast<long long>(m), treffer,
                    m < 100 ? "" : "   (above target 100 ms)");
    }

    // (b) opening in a list mode: start sequence and list refresh
    const struct {
        int typ;
        const char* name;
    } listen[] = {{1, "open list 1 (complete)"}, {15, "open list 15 (unread)"}, {53, "open list 53 (status Offen)"},
                  {20, "open list 20 (times h:mm)"}};
    for (const auto& l : listen) {
        std::vector<qint64> ours;
        int treffer = 0;
        for (int lauf = 0; lauf < 5; ++lauf) {
            QElapsedTimer t;
            svc.onShowModal = [&](QWidget*) {
                t.start();
                d.frm6_tmrStart->Fire();
                ours.push_back(t.elapsed());
                treffer = d.frm6_grdDaten->RowCount() - 1;
                return vcl::idCancel;
            };
            kortavel::ListenDialogOeffnen(l.typ);
        }
        const qint64 m = Median(ours);
        std::printf("%-44s %10s %10lld %10d%s\n", l.name, "-", static_cast<long long>(m), treffer,
                    m < 200 ? "" : "   (above target 200 ms)");
    }
    bench::PaareDrucken("search", "loop", schleife, "ours", suche, lasten, false);
    svc.onShowModal = nullptr;
    if (svc.count(QStringLiteral("MessageBox")) > 0) ok = false;
    delete kortavel::Form6;
    kortavel::Form6 = nullptr;
    if (!ok) {
        std::printf("FAILED: hits differ from the plain loop or a message box was shown: %s\n",
                    qPrintable(svc.lastMessage()));
        return 1;
    }
    return 0;
}
