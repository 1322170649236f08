// Protecting the visible orders of the loaded list: 10,000 visible rows of
// every loaded order, written in blocks, against one statement per order (the
// reference), both through the real main window. A run that writes every order
// it names updates the loaded rows in place; a reload of the whole list is timed
// alone for comparison. Run by bench/run_bench.sh.
//
//   bench_schutz <socket> <database> [user] [password]
//
// Prints: rows, ms with blocks (target < 5000), ms one per order (medians of 3
// pairs, blocks and one per order each first in turn), the list reload alone,
// progress steps; then each pair with the load average and the min/median of
// the pair ratios.

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>

#include <cstdio>

#include "bench/bench_fenster.h"
#include "bench/messung.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "platform/services.h"

namespace {

constexpr int kSichtbar = 10000;
constexpr int kPaare = 3;

// Shows the first kSichtbar rows of the list, hides the rest.
void Sichtbar(kortavel::TForm1& f) {
    vcl::TStringGrid* g = f.frm1_grd1_Liste;
    std::vector<int> h(size_t(g->RowCount()), 0);
    for (int r = 0; r < g->RowCount() && r <= kSichtbar; ++r) h[size_t(r)] = g->DefaultRowHeight();
    g->setRowHeights(h);
    f.frm1_grdAuftrag->setCell(1, 0, g->Cells(0, 1));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_schutz")) return 2;
    bench::Fenster fenster;
    kortavel::TForm1& form = *fenster.form;
    tk::test::ScriptedServices& svc = fenster.svc;
    form.zHochkomma = QStringLiteral("`");
    form.zBenutzerAktuell = QStringLiteral("|Anna|x|1|");
    form.frm1_lblPCName->setCaption(QStringLiteral("bench"));
    form.oKeineTexte = true;
    if (!fenster.verbinden(server)) return 1;
    form.frm1_btn1_AktuellClick(nullptr);
    const int rows = form.frm1_grd1_Liste->RowCount() - 1;
    if (rows < kSichtbar) {
        std::fprintf(stderr, "only %d rows loaded\n", rows);
        return 1;
    }
    int schritte = 0;
    if (auto* balken = qobject_cast<QProgressBar*>(form.frm1_proBalken))
        QObject::connect(balken, &QProgressBar::valueChanged, [&schritte](int) { ++schritte; });

    // one run: protect (mode 0) or release (mode 1) the visible rows
    auto lauf = [&](int modus, int block) -> qint64 {
        Sichtbar(form);
        kortavel::iSchutzBlock = block;
        svc.clear();
        svc.answer(vcl::idYes);
        form.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_SchutzSetAlleShow"))->Tag = modus;
        QElapsedTimer t;
        t.start();
        kortavel::frm1_MenuAuftrag_SchutzSetAlleShowClick(form);
        QCoreApplication::processEvents();
        const qint64 ms = t.elapsed();
        if (svc.lastMessage() != "Auftragsschutz bearbeitet: " + QString::number(kSichtbar)) {
            std::fprintf(stderr, "run failed: %s\n", qPrintable(svc.lastMessage()));
            return -1;
        }
        return ms;
    };

    // what a run would cost on top if it reloaded the list
    QElapsedTimer neu;
    neu.start();
    form.frm1_btn1_AktuellClick(nullptr);
    QCoreApplication::processEvents();
    const qint64 nachladen = neu.elapsed();

    // in pairs, blocks and one statement per order each first in turn; each
    // side protects the visible rows and releases them again
    std::vector<qint64> blockSetzenMs, blockLoesenMs, einzelnSetzenMs, einzelnLoesenMs;
    std::vector<double> lasten;
    int schritteBlock = -1;
    for (int i = 0; i < kPaare; ++i) {
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            i,
            [&] {
                blockSetzenMs.push_back(lauf(0, 500));
                if (schritteBlock < 0) schritteBlock = schritte;
                blockLoesenMs.push_back(lauf(1, 500));
            },
            [&] {
                einzelnSetzenMs.push_back(lauf(0, 1));
                einzelnLoesenMs.push_back(lauf(1, 1));
            });
        for (const auto* v : {&blockSetzenMs, &blockLoesenMs, &einzelnSetzenMs, &einzelnLoesenMs})
            if (v->back() < 0) return 1;
    }
    const qint64 blockSetzen = bench::Median(blockSetzenMs), blockLoesen = bench::Median(blockLoesenMs);
    const qint64 einzelnSetzen = bench::Median(einzelnSetzenMs), einzelnLoesen = bench::Median(einzelnLoesenMs);

    std::printf("rows loaded: %d, visible: %d\n", rows, kSichtbar);
    std::printf("%-40s %10s %14s\n", "median of 3 pairs", "blocks", "one per order");
    std::printf("%-40s %10lld %14lld\n", "protect visible (ms, list updated)", (long long)blockSetzen,
                (long long)einzelnSetzen);
    std::printf("%-40s %10lld %14lld\n", "release visible (ms, list updated)", (long long)blockLoesen,
                (long long)einzelnLoesen);
    std::printf("%-40s %10lld\n", "list reload alone, not part of a run (ms)", (long long)nachladen);
    std::printf("progress bar steps while protecting: %d (target: moving), blocks target < 5000 ms: %s\n",
                schritteBlock, blockSetzen < 5000 && blockLoesen < 5000 ? "met" : "MISSED");
    bench::PaareDrucken("protect", "one per order", einzelnSetzenMs, "blocks", blockSetzenMs, lasten, false);
    bench::PaareDrucken("release", "one per order", einzelnLoesenMs, "blocks", blockLoesenMs, lasten, false);
    return 0;
}
