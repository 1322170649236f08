// Protecting the visible orders of the loaded list: 10,000 visible rows of
// every loaded order, written in blocks, against one statement per order (the
// reference), both through the real main window. A run that writes every order
// it names updates the loaded rows in place; a reload of the whole list is timed
// alone for comparison. Run by bench/run_bench.sh.
//
//   bench_schutz <socket> <database> [user] [password]
//
// Prints: rows, ms with blocks (target < 5000), ms one per order, the list reload
// alone, progress steps.

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>

#include <cstdio>

#include "bench/bench_fenster.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "platform/services.h"

namespace {

constexpr int kSichtbar = 10000;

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

    const qint64 blockSetzen = lauf(0, 500);
    const int schritteBlock = schritte;
    const qint64 blockLoesen = lauf(1, 500);
    const qint64 einzelnSetzen = lauf(0, 1);
    const qint64 einzelnLoesen = lauf(1, 1);
    if (blockSetzen < 0 || blockLoesen < 0 || einzelnSetzen < 0 || einzelnLoesen < 0) return 1;

    std::printf("rows loaded: %d, visible: %d\n", rows, kSichtbar);
    std::printf("%-40s %10s %14s\n", "", "blocks", "one per order");
    std::printf("%-40s %10lld %14lld\n", "protect visible (ms, list updated)", (long long)blockSetzen,
                (long long)einzelnSetzen);
    std::printf("%-40s %10lld %14lld\n", "release visible (ms, list updated)", (long long)blockLoesen,
                (long long)einzelnLoesen);
    std::printf("%-40s %10lld\n", "list reload alone, not part of a run (ms)", (long long)nachladen);
    std::printf("progress bar steps while protecting: %d (target: moving), blocks target < 5000 ms: %s\n",
                schritteBlock, blockSetzen < 5000 && blockLoesen < 5000 ? "met" : "MISSED");
    return 0;
}
