// Incoming orders on the real main window with the whole table in its list:
// another connection changes 100 orders, then the steps of the incoming pass
// take them into the pool and merge them into the open list. Measured: the
// window thread's part (statement, pool, merge); the read, which the pass runs
// on a thread and connection of its own, is shown beside it. Also a poll that
// finds nothing (read and merge on the window thread, as the button runs it),
// and the mariadb client running the same empty poll statement. Run by
// bench/run_bench.sh.
//
//   bench_eingang <socket> <database> [user] [password]
//
// Prints: poll + merge ms (target < 100), empty poll ms, the client's run of
// that statement (medians of 5), and the index the server uses for it; then
// the empty poll and the client's run in pairs (each first in turn) with the
// load average, and the min/median of their ratios.

#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_abfrage.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench/bench_fenster.h"
#include "bench/messung.h"

using bench::ClientMs;
using bench::Median;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_eingang")) return 2;
    const QString &socket = server.socket, &database = server.database, &user = server.user,
                  &password = server.password;

    bench::Fenster fenster;
    kortavel::TForm1& form = *fenster.form;
    tk::test::ScriptedServices& svc = fenster.svc;
    form.oAbsender = false;
    vcl::TSQLConnection andere, arbeiter;
    if (!fenster.verbinden(server) || !server.verbinden(andere) || !server.verbinden(arbeiter)) return 1;
    form.frm1_btn1_AktuellClick(nullptr);
    kortavel::EingangSeite& seite = kortavel::Eingang(form);
    const int zeilen = form.frm1_grd1_Liste->RowCount() - 1;
    svc.clear();

    // the window starts after every stored change
    const QDateTime bezug = QDateTime(QDate(2030, 1, 1), QTime(10, 0, 0));
    svc.setNow(bezug.addSecs(3600));
    std::vector<qint64> mitDaten, leer, lesen, clientZeiten;
    std::vector<double> lasten;
    // the mariadb client runs the empty poll's statement beside it
    const QString client = bench::MariadbClient(false);
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());
    for (int lauf = 0; lauf < 5; ++lauf) {
        form.frm1_ed8_ZeitEnde->setText(kortavel::EingangZeitText(bezug.addSecs(lauf * 60)));
        const QString zeit = bezug.addSecs(lauf * 60 + 10).time().toString("HH:mm:ss");
        // 100 orders spread over the table change on the other workstation
        const QString sql = "UPDATE auftraege SET `09_Betrifft` = CONCAT('Lauf ', " + QString::number(lauf) +
                            "), `31_DateAenderung` = '2030-01-01', `32_TimeAenderung` = '" + zeit +
                            "' WHERE FELD_ID % " + QString::number(qMax(1, zeilen / 100)) + " = 0 LIMIT 100";
        if (!andere.Execute(sql)) {
            std::fprintf(stderr, "update failed: %s\n", qPrintable(andere.LastError()));
            return 1;
        }
        // the incoming pass: window thread, worker read (not the window's time), window thread
        QElapsedTimer t;
        t.start();
        seite.Beginnen(1);
        const kortavel::EingangAnfrage anfrage = seite.Vorbereiten();
        qint64 fenster = t.elapsed();
        QElapsedTimer w;
        w.start();
        const kortavel::EingangErgebnis gelesen = kortavel::EingangLesen(arbeiter, anfrage.sql);
        lesen.push_back(w.elapsed());
        t.restart();
        seite.Uebernehmen(anfrage, gelesen);
        seite.Beenden(!gelesen.gelesen);
        const int gefunden = seite.frm1_lbl8_Zaehler->Tag;
        seite.frm1_btn8_VerarbeitenClick(0);
        QCoreApplication::processEvents();
        fenster += t.elapsed();
        mitDaten.push_back(fenster);
        if (gefunden != 100 || form.frm1_grd8_Liste->RowCount() != 1) {
            std::fprintf(stderr, "run %d: %d orders found, pool rows %d\n", lauf, gefunden,
                         form.frm1_grd8_Liste->RowCount());
            return 1;
        }

        // the empty poll beside the client running its statement, each first in turn: the
        // window stays (nothing new), so the statement is the one the pass just ran
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            lauf,
            [&] {
                QElapsedTimer u;
                u.start();
                seite.frm1_btn8_Aktuell->Tag = 1;
                seite.frm1_btn8_AktuellClick(nullptr);
                seite.frm1_btn8_VerarbeitenClick(0);
                leer.push_back(u.elapsed());
            },
            [&] {
                if (!client.isEmpty())
                    clientZeiten.push_back(ClientMs(client, {"--no-defaults", "--socket=" + socket, "-u" + user,
                                                             "--default-character-set=latin1", database, "-e",
                                                             anfrage.sql}));
            });
        if (seite.frm1_lbl8_Zaehler->Tag != 0) {
            std::fprintf(stderr, "empty poll found %d\n", seite.frm1_lbl8_Zaehler->Tag);
            return 1;
        }
        if (form.frm1_mem8_SQL->Text() != anfrage.sql) {
            std::fprintf(stderr, "the empty poll ran another statement than the pass\n");
            return 1;
        }
        if (!clientZeiten.empty() && clientZeiten.back() < 0) {
            std::fprintf(stderr, "the mariadb client failed\n");
            return 1;
        }
    }

    // the plan of the empty poll's statement
    const QString leerSql = form.frm1_mem8_SQL->Text();
    vcl::TSQLQuery plan(&andere);
    plan.setSQL("EXPLAIN " + leerSql);
    QString schluessel = "?";
    if (plan.Open() && !plan.IsEmpty()) schluessel = plan.Field(5) + " (" + plan.Field(3) + ")";

    std::printf("list rows: %d, changed per run: 100\n", zeilen);
    std::printf("%-44s %10lld   (target < 100)\n", "window thread: 100 changes polled + merged ms",
                static_cast<long long>(Median(mitDaten)));
    std::printf("%-44s %10lld\n", "  the read on the pass's own thread ms", static_cast<long long>(Median(lesen)));
    std::printf("%-44s %10lld\n", "empty poll + merge ms (median of 5)", static_cast<long long>(Median(leer)));
    if (!clientZeiten.empty())
        std::printf("%-44s %10lld\n", "mariadb client, same empty poll ms", static_cast<long long>(Median(clientZeiten)));
    std::printf("empty poll uses index: %s\n", qPrintable(schluessel));
    if (!clientZeiten.empty()) bench::PaareDrucken("empty poll", "client", clientZeiten, "ours", leer, lasten, false);
    form.hide();
    vcl::setServices(nullptr);
    return 0;
}
