// Opening table auftraege on the database editor's records page (the real main
// window, headless) against the mariadb command-line client fetching the same
// rows to /dev/null. Run by bench/run_bench.sh.
//
//   bench_records <socket> <database> [user] [password]
//
// Prints: client ms (default and --quick), ours ms, their ratio (target <= 1.5).
// Times are the median of 3 runs.

#include "common/db_connect.h"
#include "editor/app/form1.h"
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

#include "bench/messung.h"

using bench::ClientMs;
using bench::Median;

namespace {

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: bench_records <socket> <database> [user] [password]\n");
        return 2;
    }
    const QString socket = a[1], database = a[2];
    const QString user = a.value(3, QStringLiteral("root")), password = a.value(4);

    // A program folder of its own, so that no settings file of a user is read or written.
    QTemporaryDir programm;
    qputenv("TK_PROGRAMMPFAD", programm.path().toLocal8Bit());
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);

    auto form = std::make_unique<pelsamo::TForm1>();
    form->zCmdLineRoh = QStringLiteral("velmora_pelsamo -db");
    form->FormShow(nullptr);
    form->frm1_tmrConnect->setEnabled(false);
    form->zDatabase = socket;
    form->zBankname = database;
    form->zBenutzer = user;
    form->zPasswort = password;
    form->zHochkomma = QStringLiteral("`");
    form->oKeineTexte = true;
    if (!common::DB_Connect(1, 0, QString())) {
        std::fprintf(stderr, "no connection: %s\n", qPrintable(form->lzBank->LastError()));
        return 1;
    }
    form->frm1_cb6_Tabelle->setItems({QStringLiteral("auftraege")});

    QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty()) client = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (client.isEmpty()) {
        std::fprintf(stderr, "mariadb client not found\n");
        return 1;
    }
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());  // not on the command line
    const QStringList clientArgs = {"--no-defaults", "--socket=" + socket, "-u" + user,
                                    "--default-character-set=latin1", database, "-e", "SELECT * FROM `auftraege`"};
    QStringList quickArgs = clientArgs;
    quickArgs.insert(1, QStringLiteral("--quick"));

    std::vector<qint64> clientTimes, quickTimes, ourTimes;
    int rows = 0;
    for (int i = 0; i < 3; ++i) {
        clientTimes.push_back(ClientMs(client, clientArgs));
        quickTimes.push_back(ClientMs(client, quickArgs));
        if (clientTimes.back() < 0 || quickTimes.back() < 0) {
            std::fprintf(stderr, "the mariadb client failed\n");
            return 1;
        }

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
            return 1;
        }
    }

    const qint64 clientMs = Median(clientTimes), quickMs = Median(quickTimes), oursMs = Median(ourTimes);
    std::printf("records page, rows: %d\n", rows);
    std::printf("%-34s %10s %10s %10s\n", "", "client", "ours", "ratio");
    std::printf("%-34s %10lld %10lld %10.2f   (target <= 1.5)\n", "time ms (median of 3)",
                static_cast<long long>(clientMs), static_cast<long long>(oursMs),
                double(oursMs) / double(std::max<qint64>(clientMs, 1)));
    std::printf("%-34s %10lld %10s %10.2f   (for comparison)\n", "time ms, client --quick",
                static_cast<long long>(quickMs), "", double(oursMs) / double(std::max<qint64>(quickMs, 1)));
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
