// The evaluation over 100,000 loaded orders with a text filter, writing its three
// files, and the frequency count of one field over the same rows. Run by
// bench/run_bench.sh.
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
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench/messung.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = app.arguments().value(1, QStringLiteral("100000")).toInt();
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);

    QStringList rows = tk::test::OrderRows(n, 7);
    for (QString& r : rows) r = tk::test::LoadedForm(r);
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + QStringLiteral("/");

    kortavel::AuswertungsVorgaben v;
    v.datumVon = QDate(2000, 1, 1);
    v.datumBis = QDate(2030, 12, 31);
    v.auftrText = QStringLiteral("e");  // a text filter most orders pass
    v.statusListe = kortavel::StatusListe();
    v.zeitKonvert = true;
    v.zeitSummen = true;

    std::vector<qint64> lauf, zaehlen;
    int treffer = 0, werte = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const kortavel::AuswertungsErgebnis e = kortavel::AuswertungLaufen(
            v, int(rows.size()) + 1, [&](int r) { return rows[r - 1]; }, [](int) { return true; });
        if (!kortavel::AuswertungsDateienSchreiben(pfad, e.zeilen, QStringLiteral("0 |Titel|"))) return 1;
        lauf.push_back(t.elapsed());
        treffer = e.auftraege;

        t.restart();
        const auto h = kortavel::HaeufigkeitZaehlen(kortavel::AnalyseMaske(1), int(rows.size()) + 1,
                                                    [&](int r) { return rows[r - 1]; }, [](int) { return true; });
        zaehlen.push_back(t.elapsed());
        werte = int(h.size());
    }
    std::printf("evaluation of %d orders (%d selected), three files: %lld ms (budget 1000 ms)\n", n, treffer,
                static_cast<long long>(bench::Median(lauf)));
    std::printf("frequency of one field over %d orders (%d values): %lld ms (budget 200 ms)\n", n, werte,
                static_cast<long long>(bench::Median(zaehlen)));
    vcl::setServices(nullptr);
    return 0;
}
