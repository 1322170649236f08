// The evaluation with the Excel output over 100,000 loaded orders, as the dialog runs
// it: the scan of the order list, the result grid, the three text files and the
// workbook from the grid. Prints the time of each step, the peak memory of the whole
// process beside its budget of 600 MB and the longest time without a progress step.
// Run by bench/run_bench.sh.
//
//   bench_auswertung_excel [orders=100000]

#include "orders/orders/statustexte.h"
#include "orders/reports/auswertung.h"
#include "orders/reports/auswertung_ausgabe.h"
#include "platform/components.h"
#include "tests/support/order_generator.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

// A line "VmRSS:" or "VmHWM:" (the peak) of /proc/self/status, in MB.
qint64 StatusMB(const char* name) {
    qint64 kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char zeile[256];
        while (std::fgets(zeile, sizeof zeile, f))
            if (std::strncmp(zeile, name, std::strlen(name)) == 0) kb = std::atoll(zeile + std::strlen(name));
        std::fclose(f);
    }
    return kb / 1024;
}

// Starts the peak anew from what the process holds now.
void SpitzeZuruecksetzen() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The longest time between two progress steps, from the start of the run to its end.
struct Stille {
    QElapsedTimer uhr;
    qint64 letzter = 0, laengste = 0;
    void schritt() {
        const qint64 t = uhr.elapsed();
        laengste = qMax(laengste, t - letzter);
        letzter = t;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int n = app.arguments().value(1, QStringLiteral("100000")).toInt();
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);

    // the order list as the main window holds it
    // the order list as the main window holds it, made a thousand rows at a time
    vcl::TStringGrid liste(nullptr, 1, n + 1);
    for (int von = 0; von < n; von += 1000) {
        const QStringList rows = tk::test::OrderRows(qMin(1000, n - von), quint32(7 + von));
        for (int r = 0; r < rows.size(); ++r) liste.setCell(0, von + r + 1, tk::test::LoadedForm(rows[r]));
    }
    ::malloc_trim(0);
    const qint64 grund = StatusMB("VmRSS:");
    SpitzeZuruecksetzen();
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + QStringLiteral("/");

    kortavel::AuswertungsVorgaben v;
    v.datumVon = QDate(2000, 1, 1);
    v.datumBis = QDate(2030, 12, 31);
    v.statusListe = kortavel::StatusListe();
    v.auftrText = QStringLiteral("e");  // nearly every order passes

    Stille stille;
    stille.uhr.start();
    QElapsedTimer t;
    t.start();
    vcl::TStringGrid ergebnis(nullptr, 1, 2);
    int treffer = 0;
    {
        kortavel::AuswertungsErgebnis e = kortavel::AuswertungLaufen(
            v, n + 1, [&](int r) { return liste.Cells(0, r); }, [](int) { return true; },
            [&](int) { stille.schritt(); }, qMax(1, n / 10));
        const qint64 scan = t.elapsed();
        ergebnis.setRowCount(e.ZeilenAnzahl() + 1);
        ergebnis.setCell(0, 0, QStringLiteral("|Nr.|Auftrag|Datum|Status||"));
        for (int i = 0; i < e.ZeilenAnzahl(); ++i) ergebnis.model()->setCellBytes(0, i + 1, e.records[size_t(i)]);
        const qint64 gitter = t.elapsed();
        if (!kortavel::AuswertungsDateienSchreiben(pfad, e, QString(), nullptr, nullptr,
                                                   [&](qint64, qint64) { stille.schritt(); }))
            return 1;
        treffer = e.auftraege;
        std::printf("evaluation of %d orders (%d selected): scan %lld ms, result grid %lld ms, three files %lld ms\n", n,
                    treffer, static_cast<long long>(scan), static_cast<long long>(gitter - scan),
                    static_cast<long long>(t.elapsed() - gitter));
    }
    const qint64 vorTabelle = t.elapsed();
    QString fehler;
    if (!kortavel::AuswertungsTabelleSchreiben(
            pfad + QStringLiteral("Auswertung.xlsx"), ergebnis.Cells(0, 0), ergebnis.RowCount() - 1,
            [&](int i) { return ergebnis.Cells(0, i + 1); }, v.statusListe, &fehler, [&](int, int) { stille.schritt(); })) {
        std::printf("workbook failed: %s\n", qPrintable(fehler));
        return 1;
    }
    stille.schritt();
    std::printf("workbook %lld ms (%lld MB); whole run %lld ms\n", static_cast<long long>(t.elapsed() - vorTabelle),
                static_cast<long long>(QFileInfo(pfad + QStringLiteral("Auswertung.xlsx")).size() >> 20),
                static_cast<long long>(t.elapsed()));
    std::printf("memory: with the order list loaded %lld MB, peak of the run %lld MB (budget 600 MB); longest time "
                "without progress %lld ms\n",
                static_cast<long long>(grund), static_cast<long long>(StatusMB("VmHWM:")),
                static_cast<long long>(stille.laengste));
    vcl::setServices(nullptr);
    return 0;
}
