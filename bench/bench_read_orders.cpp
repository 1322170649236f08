// Reading every order into the order grid (read mode 22) against the mariadb
// command-line client fetching the same rows to /dev/null; and the peak memory
// of our read against the size of the data. Run by bench/run_bench.sh.
//
//   bench_read_orders <socket> <database> [user] [password]
//
// Prints: client ms (default and --quick), ours ms, their ratio (target <= 1.5);
// peak MB, data MB, their ratio (target <= 1.5). Times are the median of 3
// pairs, the client and our read each first in turn; each pair's times, ratio
// and load average follow, then the min/median of the pair ratios.

#include "common/db_connect.h"
#include "common/db_lesen.h"
#include "common/maincontext.h"
#include "platform/components.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/messung.h"

using bench::ClientMs;
using bench::Median;

namespace {

const QString kSql = QStringLiteral("SELECT * FROM auftraege");

// The main window with the data layer's connection objects, as the programs build it.
class BenchHaupt : public common::MainContext {
public:
    BenchHaupt() : MainContext(7) {
        lzBank = &bank;
        lzBankB = &bankB;
        lzQuery = &query;
        lzQueryB = &queryB;
        common::setMain(this);
    }
    ~BenchHaupt() override { common::setMain(nullptr); }

    vcl::TSQLConnection bank;
    vcl::TSQLConnection bankB;
    vcl::TSQLQuery query{&bank};
    vcl::TSQLQuery queryB{&bankB};
};

// A value in kB from /proc/self/status ("VmHWM", "VmRSS").
qint64 ProcStatusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

double Mb(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: bench_read_orders <socket> <database> [user] [password]\n");
        return 2;
    }
    const QString socket = a[1], database = a[2];
    const QString user = a.value(3, QStringLiteral("root")), password = a.value(4);

    // Message boxes would block: they are only counted and reported.
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);

    BenchHaupt haupt;
    haupt.zDatenbank = QStringLiteral("MySQL");
    haupt.zDatabase = socket;
    haupt.zBankname = database;
    haupt.zBenutzer = user;
    haupt.zPasswort = password;
    haupt.zImportTrenn = QStringLiteral("|");
    haupt.zHochkomma = QStringLiteral("`");
    haupt.oKeineTexte = true;
    if (!common::DB_Connect(1, 0, QString())) {
        std::fprintf(stderr, "no connection: %s\n", qPrintable(haupt.bank.LastError()));
        return 1;
    }

    // Size of the data: the lengths of all columns, summed by the server.
    qint64 rows = 0, dataBytes = 0;
    {
        vcl::TSQLQuery q(&haupt.bankB);
        haupt.bankB.HostName = socket;
        haupt.bankB.Database = database;
        haupt.bankB.UserName = user;
        haupt.bankB.Password = password;
        haupt.bankB.LoginPrompt = false;
        if (!haupt.bankB.Open()) {
            std::fprintf(stderr, "no second connection: %s\n", qPrintable(haupt.bankB.LastError()));
            return 1;
        }
        q.setSQL(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('COALESCE(LENGTH(`', REPLACE(COLUMN_NAME, '`', '``'), "
                                "'`), 0)') SEPARATOR ' + ') FROM information_schema.COLUMNS "
                                "WHERE TABLE_SCHEMA = %1 AND TABLE_NAME = 'auftraege'")
                     .arg("'" + vcl::SqlEscape(database) + "'"));
        if (!haupt.bankB.Execute(QStringLiteral("SET SESSION group_concat_max_len = 1000000")) || !q.Open() ||
            q.Eof()) {
            std::fprintf(stderr, "no column list: %s\n", qPrintable(haupt.bankB.LastError()));
            return 1;
        }
        const QString summe = QString::fromLatin1(q.FieldBytes(0).toByteArray());
        q.Close();
        q.setSQL("SELECT COUNT(*), SUM(" + summe + ") FROM auftraege");
        if (!q.Open() || q.Eof()) {
            std::fprintf(stderr, "no data size: %s\n", qPrintable(haupt.bankB.LastError()));
            return 1;
        }
        rows = q.FieldBytes(0).toByteArray().toLongLong();
        dataBytes = q.FieldBytes(1).toByteArray().toLongLong();
        q.Close();
        haupt.bankB.Close();
    }

    // (a) The command-line client, default (buffered) fetch and --quick.
    const QString client = bench::MariadbClient();
    if (client.isEmpty()) return 1;
    const QStringList clientArgs = {"--no-defaults", "--socket=" + socket, "-u" + user,
                                    "--default-character-set=latin1", database, "-e", kSql};
    QStringList quickArgs = clientArgs;
    quickArgs.insert(1, QStringLiteral("--quick"));
    if (!password.isEmpty()) {
        // Through the environment, not the command line.
        qputenv("MYSQL_PWD", password.toLocal8Bit());
    }

    // (b) Our read into a fresh grid each run; the peak memory of the first run,
    // taken before anything else was read in this process. In pairs with (a),
    // each side first in turn.
    const QString expected = QStringLiteral("|%1|").arg(rows);
    std::vector<qint64> clientTimes, quickTimes, ourTimes;
    std::vector<double> lasten;
    qint64 peakBytes = 0;
    bool fehler = false;
    for (int i = 0; i < 3 && !fehler; ++i) {
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            i,
            [&] { fehler = !bench::ClientLaeufe(client, clientArgs, quickArgs, clientTimes, quickTimes); },
            [&] {
                const qint64 baseKb = ProcStatusKb("VmHWM");
                auto grid = std::make_unique<vcl::TStringGrid>(nullptr, 2, 2);
                QElapsedTimer t;
                t.start();
                const QString result = common::DB_TabelleLesen(22, 0, kSql, QString(), grid.get());
                ourTimes.push_back(t.elapsed());
                if (i == 0) peakBytes = (ProcStatusKb("VmHWM") - baseKb) * 1024;
                if (!result.startsWith(expected) || grid->RowCount() != rows + 1) {
                    std::fprintf(stderr, "read failed: %s (%d grid rows, %d message boxes)\n", qPrintable(result),
                                 grid->RowCount(), svc.count(QStringLiteral("MessageBox")));
                    fehler = true;
                }
            });
    }
    if (fehler) return 1;

    const qint64 clientMs = Median(clientTimes), quickMs = Median(quickTimes), oursMs = Median(ourTimes);
    const double timeRatio = double(oursMs) / double(std::max<qint64>(clientMs, 1));
    const double memRatio = double(peakBytes) / double(std::max<qint64>(dataBytes, 1));
    std::printf("rows: %lld\n", static_cast<long long>(rows));
    std::printf("%-34s %10s %10s %10s\n", "", "client", "ours", "ratio");
    std::printf("%-34s %10lld %10lld %10.2f   (target <= 1.5)\n", "time ms (median of 3)",
                static_cast<long long>(clientMs), static_cast<long long>(oursMs), timeRatio);
    std::printf("%-34s %10lld %10s %10.2f   (for comparison)\n", "time ms, client --quick",
                static_cast<long long>(quickMs), "", double(oursMs) / double(std::max<qint64>(quickMs, 1)));
    std::printf("%-34s %10s %10s %10s\n", "", "data", "peak", "ratio");
    std::printf("%-34s %10.1f %10.1f %10.2f   (target <= 1.5)\n", "memory MB (peak: VmHWM - before)",
                Mb(dataBytes), Mb(peakBytes), memRatio);
    std::printf("runs ms: client %lld %lld %lld, --quick %lld %lld %lld, ours %lld %lld %lld\n",
                static_cast<long long>(clientTimes[0]), static_cast<long long>(clientTimes[1]),
                static_cast<long long>(clientTimes[2]), static_cast<long long>(quickTimes[0]),
                static_cast<long long>(quickTimes[1]), static_cast<long long>(quickTimes[2]),
                static_cast<long long>(ourTimes[0]), static_cast<long long>(ourTimes[1]),
                static_cast<long long>(ourTimes[2]));
    bench::PaareDrucken("", "client", clientTimes, "ours", ourTimes, lasten, true);
    vcl::setServices(nullptr);
    return 0;
}
