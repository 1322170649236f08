// The evaluation over 100,000 loaded orders with a text filter, writing its three
// files (and once more with a filter nearly every order passes), and the frequency
// count of one field over the same rows. Run by bench/run_bench.sh.
//
//   bench_auswertung [orders=100000]
//
// Prints each time (median of 3 runs) beside its budget: 1000 ms and 200 ms.

#include "orders/orders/statustexte.h"
#include "orders/reports/auswertung.h"
#include "orders/reports/haeufigkeit.h"
#include "tests/support/order_generator.h"
#include "tests/support/scripted_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/messung.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = app.arguments().value(1, QStringLiteral("100000")).toInt();
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);

    QStringList rows = tk::test::OrderRows(n, 7);
    for (QString& r : rows) r = tk::test::LoadedForm(r);
    qint64 zeichen = 0;
    for (const QString& r : rows) zeichen += r.size();
    std::printf("%d orders, %lld characters a row on average\n", n, static_cast<long long>(zeichen / qMax(1, n)));
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + QStringLiteral("/");

    kortavel::AuswertungsVorgaben v;
    v.datumVon = QDate(2000, 1, 1);
    v.datumBis = QDate(2030, 12, 31);
    v.statusListe = kortavel::StatusListe();
    v.zeitKonvert = true;
    v.zeitSummen = true;

    // One evaluation with its three files, median of 3 runs.
    const auto messen = [&](const char* name, const QString& filter, qint64 budget) {
        v.auftrText = filter;
        std::vector<qint64> lauf, laufAllein;
        int treffer = 0;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            const kortavel::AuswertungsErgebnis e = kortavel::AuswertungLaufen(
                v, int(rows.size()) + 1, [&](int r) { return rows[r - 1]; }, [](int) { return true; });
            laufAllein.push_back(t.elapsed());
            if (!kortavel::AuswertungsDateienSchreiben(pfad, e, QStringLiteral("0 |Titel|"))) std::exit(1);
            lauf.push_back(t.elapsed());
            treffer = e.auftraege;
        }
        qint64 bytes = 0;
        for (const char* datei : {"Auswertung.txt", "Auswertung_mit_Titel.txt", "Auswertung.csv"})
            bytes += QFileInfo(pfad + QLatin1String(datei)).size();
        std::printf("evaluation of %d orders, %s (%d selected), three files: %lld ms", n, name, treffer,
                    static_cast<long long>(bench::Median(lauf)));
        if (budget > 0) std::printf(" (budget %lld ms)", static_cast<long long>(budget));
        std::printf("\n  of which filtering %lld ms; files %lld MB together\n",
                    static_cast<long long>(bench::Median(laufAllein)), static_cast<long long>(bytes >> 20));
    };
    messen("order text filter \"Drucker\"", QStringLiteral("Drucker"), 1000);
    // every order passes: the files hold the whole list, several hundred megabytes
    messen("order text filter \"e\" (nearly all pass)", QStringLiteral("e"), 0);

    std::vector<qint64> zaehlen;
    int werte = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const auto h = kortavel::HaeufigkeitZaehlen(kortavel::AnalyseMaske(1), int(rows.size()) + 1,
                                                    [&](int r) { return rows[r - 1]; }, [](int) { return true; });
        zaehlen.push_back(t.elapsed());
        werte = int(h.size());
    }
    std::printf("frequency of one field over %d orders (%d values): %lld ms (budget 200 ms)\n", n, werte,
                static_cast<long long>(bench::Median(zaehlen)));
    vcl::setServices(nullptr);
    return 0;
}
