// Sorting the loaded order list by a column through the grid (GridFunktionen
// type 20 on a shown string grid holding one order per row in column 0) against
// a plain std::stable_sort of the same rows by the same field. Run by bench/run_bench.sh.
//
//   bench_sortieren [orders=100000] [column: only that one]
//
// Prints per column (all 35): grid ms and std::stable_sort ms (min/median of 5
// runs each, each side first in turn) with the load average; target for the
// grid: < 50 ms in every column.

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "platform/components.h"
#include "platform/speicher.h"
#include "tests/support/order_generator.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "bench/messung.h"

using bench::Median;

namespace {

constexpr int kLaeufe = 5;

void Fuellen(vcl::TStringGrid& grid, const QStringList& records) {
    grid.BeginUpdate();
    grid.setRowCount(records.size() + 1);
    for (int i = 0; i < records.size(); ++i) grid.setCell(0, i + 1, records[i]);
    grid.EndUpdate();
}

// The reference: the same rows ordered by the trimmed field with std::stable_sort.
qint64 StableSortMs(const QStringList& records, int feld) {
    QElapsedTimer uhr;
    uhr.start();
    std::vector<QString> schluessel;
    schluessel.reserve(size_t(records.size()));
    for (const QString& r : records) schluessel.push_back(common::DateiPipe(common::kPipeLesen, feld, r).trimmed());
    std::vector<int> folge(size_t(records.size()));
    std::iota(folge.begin(), folge.end(), 0);
    std::stable_sort(folge.begin(), folge.end(),
                     [&](int a, int b) { return schluessel[size_t(a)] < schluessel[size_t(b)]; });
    QStringList sortiert;
    sortiert.reserve(records.size());
    for (int i : folge) sortiert << records[i];
    const qint64 ms = uhr.elapsed();
    if (sortiert.size() != records.size()) std::fprintf(stderr, "reference lost rows\n");
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    vcl::SpeicherFuerListenHalten();  // as the order program does at start
    QApplication app(argc, argv);
    tk::test::ScriptedServices svc;  // no dialog may stop the run
    vcl::setServices(&svc);
    const int anzahl = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    QStringList records;
    {
        const QStringList gespeichert = tk::test::OrderRows(anzahl, 4711);
        records.reserve(gespeichert.size());
        for (const QString& r : gespeichert) records << tk::test::LoadedForm(r);
    }
    vcl::TStringGrid grid(nullptr, 28, 2);
    grid.resize(1000, 600);
    grid.show();
    grid.setCell(0, 0, QStringLiteral("|Titel|"));

    // every column, each direction in turn; the four timed from the start with their own directions
    const QStringList namen = tk::test::OrderColumns();
    std::printf("Sorting %d orders by each column (min/median of %d runs)\n", anzahl, kLaeufe);
    std::printf("%-26s %12s %18s %10s\n", "column", "grid ms", "stable_sort ms", "load");
    bool ok = true;
    std::vector<qint64> mediane;
    QStringList darueber;
    // one column alone when asked for (for a profiler)
    const int nur = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    for (int feld = nur > 0 ? nur : 1; feld <= (nur > 0 ? nur : int(namen.size())); ++feld) {
        const char* absteigend = feld == 5 || feld == 4 ? "-1" : feld <= 3 || feld % 2 == 1 ? "0" : "-1";
        std::vector<qint64> gitter, referenz;
        std::vector<double> last;
        for (int lauf = 0; lauf < kLaeufe; ++lauf) {
            last.push_back(bench::Last());
            bench::ImWechsel(
                lauf,
                [&] {
                    Fuellen(grid, records);
                    QElapsedTimer uhr;
                    uhr.start();
                    common::GridFunktionen(20, feld, QString::fromLatin1(absteigend), &grid);
                    gitter.push_back(uhr.elapsed());
                },
                [&] { referenz.push_back(StableSortMs(records, feld)); });
        }
        if (grid.RowCount() != anzahl + 1 || svc.count("MessageBox") > 0) ok = false;
        const qint64 g = Median(gitter);
        mediane.push_back(g);
        if (g >= 50) darueber << namen[feld - 1];
        std::printf("%-26s %6lld/%-5lld %11lld/%-6lld %4.1f-%-4.1f%s\n", qPrintable(namen[feld - 1]),
                    static_cast<long long>(*std::min_element(gitter.begin(), gitter.end())),
                    static_cast<long long>(g),
                    static_cast<long long>(*std::min_element(referenz.begin(), referenz.end())),
                    static_cast<long long>(Median(referenz)), *std::min_element(last.begin(), last.end()),
                    *std::max_element(last.begin(), last.end()), g < 50 ? "" : "   (above target 50 ms)");
    }
    std::printf("%-26s %12lld   (target < 50 ms in every column; %lld columns over it%s%s)\n",
                "slowest column, median", static_cast<long long>(*std::max_element(mediane.begin(), mediane.end())),
                static_cast<long long>(darueber.size()), darueber.isEmpty() ? "" : ": ",
                qPrintable(darueber.join(QStringLiteral(", "))));
    vcl::setServices(nullptr);
    if (!ok) {
        std::printf("FAILED: rows lost or a message box shown\n");
        return 1;
    }
    return 0;
}
