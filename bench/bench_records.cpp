// Opening table auftraege on the database editor's records page (the real main
// window, headless) against the mariadb command-line client fetching the same
// rows to /dev/null. Run by bench/run_bench.sh.
//
//   bench_records <socket> <database> [user] [password]
//
// Prints: client ms (default and --quick), ours ms, their ratio (target <= 1.5).
// Times are the median of 3 pairs, the client and our read each first in turn;
// each pair's times, ratio and load average follow, then the min/median of the
// pair ratios.

#include "common/db_connect.h"
#include "editor/app/hauptfenster.h"
#include "platform/components.h"
#include "platform/db.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_editor.h"
#include "bench/messung.h"

using bench::ClientMs;
using bench::Median;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_records")) return 2;
    const QString &socket = server.socket, &database = server.database, &user = server.user,
                  &password = server.password;

    bench::EditorFenster fenster(server);
    tk::test::ScriptedServices& svc = fenster.svc;
    auto& form = fenster.form;
    form->oKeineTexte = true;
    if (!fenster.verbinden()) return 1;
    form->frm1_cb6_Tabelle->setItems({QStringLiteral("auftraege")});

    const QString client = bench::MariadbClient();
    if (client.isEmpty()) return 1;
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());  // not on the command line
    const QStringList clientArgs = {"--no-defaults", "--socket=" + socket, "-u" + user,
                                    "--default-character-set=latin1", database, "-e", "SELECT * FROM `auftraege`"};
    QStringList quickArgs = clientArgs;
    quickArgs.insert(1, QStringLiteral("--quick"));

    // in pairs, the client and our read each first in turn
    std::vector<qint64> clientTimes, quickTimes, ourTimes;
    std::vector<double> lasten;
    int rows = 0;
    bool fehler = false;
    for (int i = 0; i < 3 && !fehler; ++i) {
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            i,
            [&] { fehler = !bench::ClientLaeufe(client, clientArgs, quickArgs, clientTimes, quickTimes); },
            [&] {
                // Opening the table as the user does: choose it, then read.
                form->frm1_img6_SchereClick(nullptr);
                QElapsedTimer t;
                t.start();
                form->frm1_cb6_Tabelle->setItemIndex(0);
                form->frm1_cb6_TabelleChange(nullptr);
                form->frm1_btn6_AktuellClick(nullptr);
                ourTimes.push_back(t.elapsed());
                rows = form->frm1_grd6_Inhalt->RowCount() - 1;
                if (svc.count(QStringLiteral("MessageBox")) > 0 || rows < 1) {
                    std::fprintf(stderr, "read failed: %s\n", qPrintable(svc.lastMessage()));
                    fehler = true;
                }
            });
    }
    if (fehler) return 1;

    const qint64 clientMs = Median(clientTimes), quickMs = Median(quickTimes), oursMs = Median(ourTimes);
    std::printf("records page, rows: %d\n", rows);
    std::printf("%-34s %10s %10s %10s\n", "", "client", "ours", "ratio");
    std::printf("%-34s %10lld %10lld %10.2f   (target <= 1.5)\n", "time ms (median of 3)",
                static_cast<long long>(clientMs), static_cast<long long>(oursMs),
                double(oursMs) / double(std::max<qint64>(clientMs, 1)));
    std::printf("%-34s %10lld %10s %10.2f   (for comparison)\n", "time ms, client --quick",
                static_cast<long long>(quickMs), "", double(oursMs) / double(std::max<qint64>(quickMs, 1)));
    bench::PaareDrucken("", "client", clientTimes, "ours", ourTimes, lasten, true);
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
