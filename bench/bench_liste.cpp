// The order list of the real main window: loading every order (the reload
// command, status view and selection included) against the mariadb
// command-line client fetching the same rows; and switching the status view
// over the loaded rows against a plain stable sort of the same rows. Run by
// bench/run_bench.sh.
//
//   bench_liste <socket> <database> [user] [password]
//
// Prints: client ms, ours ms, their ratio (target <= 2); status view ms
// (median of 9 switches, target < 50) beside the sort ms.

#include "orders/app/form1.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "platform/db.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_fenster.h"
#include "bench/messung.h"

using bench::ClientMs;
using bench::Median;

namespace {

const QString kSql = QStringLiteral("SELECT * FROM auftraege ORDER BY `01_Auftragnummer` ASC");

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_liste")) return 2;
    const QString &socket = server.socket, &database = server.database, &user = server.user,
                  &password = server.password;

    // Message boxes would block: they are only counted and reported.
    bench::Fenster fenster;
    kortavel::TForm1& form = *fenster.form;
    tk::test::ScriptedServices& svc = fenster.svc;
    form.oKeineTexte = true;
    form.iListeSpalte = 1;
    form.oListeSort = false;
    if (!fenster.verbinden(server)) return 1;
    svc.clear();

    // (a) The command-line client fetching the same rows.
    QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty()) client = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (client.isEmpty()) {
        std::fprintf(stderr, "mariadb client not found\n");
        return 1;
    }
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());
    const QStringList clientArgs = {"--no-defaults", "--socket=" + socket, "-u" + user,
                                    "--default-character-set=latin1", database, "-e", kSql};
    std::vector<qint64> clientTimes, ourTimes;
    for (int i = 0; i < 3; ++i) {
        clientTimes.push_back(ClientMs(client, clientArgs));
        if (clientTimes.back() < 0) {
            std::fprintf(stderr, "the mariadb client failed\n");
            return 1;
        }
    }

    // (b) The reload command into the window's list, as the user starts it.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        form.frm1_btn1_AktuellClick(nullptr);
        QCoreApplication::processEvents();
        ourTimes.push_back(t.elapsed());
    }
    const int rows = form.frm1_grd1_Liste->RowCount() - 1;
    if (rows < 2 || svc.count(QStringLiteral("MessageBox")) > 0) {
        std::fprintf(stderr, "load failed: %d rows, message: %s\n", rows, qPrintable(svc.lastMessage()));
        return 1;
    }

    // (c) Switching the status view: "Offen" off and on again, one switch per run.
    std::vector<qint64> viewTimes;
    for (int i = 0; i < 9; ++i) {
        form.oStatusZeigen[3] = !form.oStatusZeigen[3];
        QElapsedTimer t;
        t.start();
        form.frm1_btnStatusAkt->Tag = 0;
        form.frm1_btnStatusAktClick(nullptr);
        QCoreApplication::processEvents();
        viewTimes.push_back(t.elapsed());
    }

    // (d) Reference: a stable sort of the same rows by status.
    QStringList records;
    records.reserve(rows);
    for (int r = 1; r <= rows; ++r) records << form.frm1_grd1_Liste->Cells(0, r);
    std::vector<qint64> sortTimes;
    for (int i = 0; i < 3; ++i) {
        QStringList kopie = records;
        QElapsedTimer t;
        t.start();
        std::stable_sort(kopie.begin(), kopie.end(), [](const QString& x, const QString& y) {
            return kortavel::PipeFeld(x, 4) < kortavel::PipeFeld(y, 4);
        });
        sortTimes.push_back(t.elapsed());
    }

    const qint64 clientMs = Median(clientTimes), oursMs = Median(ourTimes);
    const qint64 viewMs = Median(viewTimes), sortMs = Median(sortTimes);
    std::printf("rows: %d (shown after the last switch: %s)\n", rows, qPrintable(form.frm1_lblAufShow->Caption()));
    std::printf("%-40s %10s %10s %10s\n", "", "client", "ours", "ratio");
    std::printf("%-40s %10lld %10lld %10.2f   (target <= 2)\n", "list load ms (median of 3)",
                static_cast<long long>(clientMs), static_cast<long long>(oursMs),
                double(oursMs) / double(std::max<qint64>(clientMs, 1)));
    std::printf("%-40s %10s %10s\n", "", "sort", "view");
    std::printf("%-40s %10lld %10lld   (target view < 50)\n", "status view switch ms (median)",
                static_cast<long long>(sortMs), static_cast<long long>(viewMs));
    std::printf("runs ms: client %lld %lld %lld, ours %lld %lld %lld\n", static_cast<long long>(clientTimes[0]),
                static_cast<long long>(clientTimes[1]), static_cast<long long>(clientTimes[2]),
                static_cast<long long>(ourTimes[0]), static_cast<long long>(ourTimes[1]),
                static_cast<long long>(ourTimes[2]));
    form.hide();
    vcl::setServices(nullptr);
    return 0;
}
