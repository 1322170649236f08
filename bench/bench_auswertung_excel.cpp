// The evaluation with the Excel output over 100,000 loaded orders, run twice as the dialog
// runs it: the scan of the order list into the result grid, the three text files and the
// workbook from the grid. Prints for each run the time of each step, the peak memory of
// the whole process beside its budget of 600 MB and the longest time the bar stood still.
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

#include <algorithm>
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

// The longest time the bar stood still in a run, and where: a step counts only when it
// moves the bar (a thousandth of its width); each part of the run starts the bar anew.
struct Stille {
    QElapsedTimer uhr;
    qint64 letzter = 0, laengste = 0;
    int stand = -1, von = -1, bis = -1;  // thousandths
    const char* teil = "";
    const char* wo = "";
    void anfangen() {
        letzter = uhr.elapsed();
        laengste = 0;
        stand = -1;
    }
    void beginnen(const char* name) {
        ende();
        teil = name;
    }
    void schritt(qint64 fertig, qint64 gesamt) {
        const int neu = gesamt > 0 ? int(fertig * 1000 / gesamt) : -1;
        if (neu > stand) merken(neu);
    }
    void ende() {
        if (stand >= 0) merken(1000);
        stand = -1;
    }
    void merken(int neu) {
        const qint64 t = uhr.elapsed();
        if (t - letzter > laengste) laengste = t - letzter, von = stand, bis = neu, wo = teil;
        letzter = t;
        stand = neu;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int n = app.arguments().value(1, QStringLiteral("100000")).toInt();
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);

    // the order list as the main window holds it, made a thousand rows at a time
    vcl::TStringGrid liste(nullptr, 1, n + 1);
    for (int von = 0; von < n; von += 1000) {
        const QStringList rows = tk::test::OrderRows(qMin(1000, n - von), quint32(7 + von));
        for (int r = 0; r < rows.size(); ++r) liste.setCell(0, von + r + 1, tk::test::LoadedForm(rows[r]));
    }
    ::malloc_trim(0);
    const qint64 grund = StatusMB("VmRSS:");
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + QStringLiteral("/");

    kortavel::AuswertungsVorgaben v;
    v.datumVon = QDate(2000, 1, 1);
    v.datumBis = QDate(2030, 12, 31);
    v.statusListe = kortavel::StatusListe();
    v.auftrText = QStringLiteral("e");  // nearly every order passes

    // the dialog's grid: it keeps a run's result until the next run
    vcl::TStringGrid ergebnis(nullptr, 1, 2);
    ergebnis.setCell(0, 0, QStringLiteral("|Nr.|Auftrag|Datum|Status||"));
    Stille stille;
    stille.uhr.start();
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SpitzeZuruecksetzen();
        stille.anfangen();
        stille.beginnen("scan");
        QElapsedTimer t;
        t.start();
        int treffer = 0;
        {
            kortavel::AuswertungsErgebnis e = kortavel::AuswertungInsGitter(
                &ergebnis, v, n + 1, [&](int r) { return liste.Cells(0, r); }, [](int) { return true; },
                [&](int r) { stille.schritt(r, n + 1); }, qMax(1, n / 10));
            const qint64 scan = t.elapsed();
            stille.beginnen("text files");
            if (!kortavel::AuswertungsDateienSchreiben(pfad, e, QString(), nullptr, nullptr,
                                                       [&](qint64 f, qint64 g) { stille.schritt(f, g); }))
                return 1;
            treffer = e.auftraege;
            std::printf("run %d: evaluation of %d orders (%d selected): scan and result grid %lld ms, three files %lld ms\n",
                        lauf, n, treffer, static_cast<long long>(scan), static_cast<long long>(t.elapsed() - scan));
        }
        const qint64 vorTabelle = t.elapsed();
        QString fehler;
        stille.beginnen("workbook");
        // when the bar reached each tenth of the workbook
        qint64 zehntel[11];
        std::fill(std::begin(zehntel), std::end(zehntel), -1);
        if (!kortavel::AuswertungsTabelleSchreiben(
                pfad + QStringLiteral("Auswertung.xlsx"), ergebnis.Cells(0, 0), ergebnis.RowCount() - 1,
                [&](int i) { return ergebnis.Cells(0, i + 1); }, v.statusListe, &fehler, [&](int f, int g) {
                    stille.schritt(f, g);
                    for (int z = 0; z <= int(qint64(f) * 10 / qMax(1, g)); ++z)
                        if (zehntel[z] < 0) zehntel[z] = t.elapsed() - vorTabelle;
                })) {
            std::printf("workbook failed: %s\n", qPrintable(fehler));
            return 1;
        }
        stille.ende();
        std::printf("run %d: workbook %lld ms (%lld MB); whole run %lld ms\n", lauf,
                    static_cast<long long>(t.elapsed() - vorTabelle),
                    static_cast<long long>(QFileInfo(pfad + QStringLiteral("Auswertung.xlsx")).size() >> 20),
                    static_cast<long long>(t.elapsed()));
        std::printf("run %d: the workbook's bar at each tenth (ms):", lauf);
        for (qint64 z : zehntel) std::printf(" %lld", static_cast<long long>(z));
        std::printf("\n");
        std::printf("run %d: memory: with the order list loaded %lld MB, peak of the run %lld MB (budget 600 MB); "
                    "longest time the bar stood still %lld ms (%s, from %d to %d thousandths)\n",
                    lauf, static_cast<long long>(grund), static_cast<long long>(StatusMB("VmHWM:")),
                    static_cast<long long>(stille.laengste), stille.wo, stille.von, stille.bis);
    }
    vcl::setServices(nullptr);
    return 0;
}
