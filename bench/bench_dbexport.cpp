// The editor's Export page ("Aus DB exportieren", the real main window, shown
// headless) reading `SELECT * FROM auftraege` into its status view and its file
// Export.txt, against `mariadb --batch` writing the same rows to a file. Run by
// bench/run_bench.sh.
//
//   bench_dbexport <socket> <database> [user] [password]
//
// With TK_BENCH_DATEI=<file> the written Export.txt is kept as that file.
//
// Prints, median of 3 pairs (each side first in turn): client ms, ours ms
// (from the click until the file is written, and until the window is idle
// again) and their ratio (target <= 1.5); the peak memory of the client's
// process and what the export added to ours, against the file's size (target:
// ours <= 1.5 x the file), and our whole process for comparison; then each
// pair with the load average and the min/median of the pair ratios.

#include "editor/app/hauptfenster.h"
#include "platform/components.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_editor.h"
#include "bench/messung.h"

using bench::ClientInDateiMs;
using bench::Median;

namespace {

const QString kSql = QStringLiteral("SELECT * FROM `auftraege`");

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long StatusKb(const char* feld) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray name = QByteArray(feld) + ':';
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith(name)) return z.mid(name.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sets the process's peak memory back to its present size.
void SpitzeZuruecksetzen() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

qint64 CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Runs the event loop until the process is idle (under 10 ms of CPU in 100 ms);
// returns the time of `uhr` when the idle stretch began.
qint64 BisRuhig(const QElapsedTimer& uhr) {
    for (;;) {
        const qint64 anfang = uhr.elapsed(), cpu = CpuMs();
        QEventLoop schleife;
        QTimer::singleShot(100, &schleife, &QEventLoop::quit);
        schleife.exec();
        if (CpuMs() - cpu < 10) return anfang;
    }
}

qint64 Zeilen(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    qint64 n = 0;
    char puffer[1 << 16];
    for (qint64 k; (k = f.read(puffer, sizeof puffer)) > 0;) n += std::count(puffer, puffer + k, '\n');
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_dbexport")) return 2;

    bench::EditorFenster fenster(server);
    tk::test::ScriptedServices& svc = fenster.svc;
    auto& form = fenster.form;
    if (!fenster.verbinden()) return 1;
    form->resize(1200, 800);
    form->show();
    form->frm1_MenuDB_AusDBExpClick(nullptr);
    form->frm1_ed5_Maske->setText(kSql);
    // each round on an empty status view, as the page's option "Vor auslesen Statusanzeige leeren"
    form->oAnzgLoesch = 1;
    const QString datei = form->zTempPfad + QStringLiteral("Export.txt");

    const QString client = bench::MariadbClient();
    if (client.isEmpty()) return 1;
    if (!server.password.isEmpty()) qputenv("MYSQL_PWD", server.password.toLocal8Bit());
    const QStringList args = {"--no-defaults", "--socket=" + server.socket, "-u" + server.user,
                              "--default-character-set=latin1", "--batch", server.database, "-e", kSql};
    const QString clientDatei = fenster.programm.path() + "/client.out";

    std::vector<qint64> clientZeiten, dateiZeiten, ruhigZeiten;
    std::vector<double> lasten;
    long spitzeKb = 0, zuwachsKb = 0;
    for (int i = 0; i < 3; ++i) {
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            i, [&] { clientZeiten.push_back(ClientInDateiMs(client, args, clientDatei)); },
            [&] {
                QFile::remove(datei);
                const long vorher = StatusKb("VmRSS");
                SpitzeZuruecksetzen();
                QElapsedTimer uhr;
                uhr.start();
                form->frm1_btn5_ExportClick(nullptr);
                dateiZeiten.push_back(uhr.elapsed());
                ruhigZeiten.push_back(BisRuhig(uhr));
                const long spitze = StatusKb("VmHWM");
                spitzeKb = std::max(spitzeKb, spitze);
                zuwachsKb = std::max(zuwachsKb, spitze - vorher);
            });
        if (clientZeiten.back() < 0) {
            std::fprintf(stderr, "the mariadb client failed\n");
            return 1;
        }
    }
    if (svc.count(QStringLiteral("MessageBox")) > 0 || !QFile::exists(datei)) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(svc.lastMessage()));
        return 1;
    }
    rusage kinder{};
    getrusage(RUSAGE_CHILDREN, &kinder);
    const double mb = 1024.0 * 1024.0;
    const qint64 bytes = QFile(datei).size(), clientBytes = QFile(clientDatei).size();

    std::printf("export page, SELECT * FROM auftraege: %lld lines in Export.txt (%.1f MB), client file %lld lines (%.1f MB)\n",
                static_cast<long long>(Zeilen(datei)), double(bytes) / mb,
                static_cast<long long>(Zeilen(clientDatei)), double(clientBytes) / mb);
    std::printf("%-44s %10s %10s %10s\n", "", "client", "ours", "ratio");
    const qint64 c = Median(clientZeiten), o = Median(dateiZeiten), r = Median(ruhigZeiten);
    const auto ms = [](qint64 v) { return static_cast<long long>(v); };
    std::printf("%-44s %10lld %10lld %10.2f   (target <= 1.5)\n", "file written ms (median of 3)", ms(c), ms(o),
                double(o) / double(std::max<qint64>(c, 1)));
    std::printf("%-44s %10lld %10lld %10.2f   (for comparison)\n", "window idle again ms (median of 3)", ms(c), ms(r),
                double(r) / double(std::max<qint64>(c, 1)));
    std::printf("%-44s %10.1f %10.1f %10.2f   (target: ours <= 1.5 x the file)\n", "peak MB: client's process, our growth",
                double(kinder.ru_maxrss) / 1024.0, double(zuwachsKb) / 1024.0, double(zuwachsKb) * 1024.0 / double(std::max<qint64>(bytes, 1)));
    std::printf("%-44s %10s %10.1f %10.2f   (for comparison)\n", "peak MB: our whole process", "",
                double(spitzeKb) / 1024.0, double(spitzeKb) * 1024.0 / double(std::max<qint64>(bytes, 1)));
    bench::PaareDrucken("", "client", clientZeiten, "ours", dateiZeiten, lasten, true);
    // TK_BENCH_DATEI=<file>: the export's file kept there, to compare two builds byte for byte
    const QString behalten = qEnvironmentVariable("TK_BENCH_DATEI");
    if (!behalten.isEmpty() && !(QFile::remove(behalten), QFile::copy(datei, behalten)))
        std::fprintf(stderr, "cannot keep the file as %s\n", qPrintable(behalten));
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
