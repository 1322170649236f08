// The editor's Export page ("Aus DB exportieren", the real main window, shown
// headless) reading a table into its status view and its file Export.txt, against
// `mariadb --batch` writing the same rows to a file. Two tables: the orders
// (`auftraege`) and a table of mixed columns that this benchmark generates
// (`gemischt`: integers, decimals, dates and times, texts with tabs, line breaks,
// quotes and blanks at their ends, NULLs and a blob; TK_BENCH_GEMISCHT=<rows>,
// default the orders' count, 0 leaves it out). Run by bench/run_bench.sh.
//
//   bench_dbexport <socket> <database> [user] [password]
//
// With TK_BENCH_DATEI=<file> the Export.txt of the orders is kept as that file, the
// mixed table's as <file>.gemischt.
// TK_BENCH_PAARE=<n>: pairs per table (default 5).
//
// Prints per table, median of the pairs (each side first in turn): client ms, ours
// ms (from the click until the file is written, and until the window is idle again)
// and their ratio (target <= 1.5); the peak memory of the client's process and what
// the export added to ours, against the file's size (target: ours <= 1.5 x the
// file), and our whole process for comparison; then each pair with the load average
// and the min/median of the pair ratios.

#include "editor/app/hauptfenster.h"
#include "platform/components.h"
#include "platform/db.h"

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

// The mixed table of `zeilen` rows (the server's sequence engine makes them).
bool GemischtAnlegen(vcl::TSQLConnection* bank, qint64 zeilen) {
    const QString sql = QStringLiteral(
        "CREATE TABLE gemischt (id INT PRIMARY KEY, menge INT NOT NULL, preis DECIMAL(12,2) NOT NULL, "
        "rabatt DECIMAL(5,3) NULL, lieferung DATE NOT NULL, erfasst DATETIME NULL, kunde VARCHAR(60) NOT NULL, "
        "notiz TEXT NULL, zeichen VARCHAR(200) NULL, anhang BLOB NULL) CHARACTER SET utf8mb4");
    const QString fuellen = QStringLiteral(
        "INSERT INTO gemischt SELECT seq, CAST(seq % 1000 AS SIGNED) - 300, seq * 1.37, IF(seq % 7 = 0, NULL, (seq % 100) / 1000), "
        "'2020-01-01' + INTERVAL (seq % 2000) DAY, IF(seq % 5 = 0, NULL, '2021-03-04 05:06:07' + INTERVAL seq SECOND), "
        "CONCAT('Kunde ', seq, ' Müller & Söhne'), "
        "IF(seq % 4 = 0, NULL, CONCAT('Zeile ', seq, '\\tmit Tab\\r\\nzweite Zeile; \\\"zitiert\\\" ', REPEAT('x', seq % 50))), "
        "IF(seq % 3 = 0, '', CONCAT(' Rand ', seq, ' ')), IF(seq % 3 = 1, UNHEX(MD5(seq)), NULL) FROM seq_1_to_%1")
                                .arg(zeilen);
    return bank->Execute(QStringLiteral("DROP TABLE IF EXISTS gemischt")) && bank->Execute(sql) && bank->Execute(fuellen);
}

struct Lauf {
    bench::EditorFenster& fenster;
    QString client, clientDatei;
    QStringList grundArgs;
    QString datenbank;
    int paare = 5;
};

// The pairs of one table; false after a failure.
bool Messen(Lauf& l, const QString& tabelle, const QString& zeichensatz, const QString& behalten) {
    auto& form = l.fenster.form;
    tk::test::ScriptedServices& svc = l.fenster.svc;
    const QString sql = "SELECT * FROM `" + tabelle + "`";
    form->frm1_ed5_Maske->setText(sql);
    const QString datei = form->zTempPfad + QStringLiteral("Export.txt");
    const QStringList args = l.grundArgs + QStringList{"--default-character-set=" + zeichensatz, "--batch", l.datenbank, "-e", sql};
    std::vector<qint64> clientZeiten, dateiZeiten, ruhigZeiten;
    std::vector<double> lasten;
    long spitzeKb = 0, zuwachsKb = 0;
    svc.clear();
    for (int i = 0; i < l.paare; ++i) {
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            i, [&] { clientZeiten.push_back(ClientInDateiMs(l.client, args, l.clientDatei)); },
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
            return false;
        }
    }
    if (svc.count(QStringLiteral("MessageBox")) > 0 || !QFile::exists(datei)) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(svc.lastMessage()));
        return false;
    }
    rusage kinder{};
    getrusage(RUSAGE_CHILDREN, &kinder);
    const double mb = 1024.0 * 1024.0;
    const qint64 bytes = QFile(datei).size(), clientBytes = QFile(l.clientDatei).size();

    std::printf("export page, %s: %lld lines in Export.txt (%.1f MB), client file %lld lines (%.1f MB)\n",
                qPrintable(sql), static_cast<long long>(Zeilen(datei)), double(bytes) / mb,
                static_cast<long long>(Zeilen(l.clientDatei)), double(clientBytes) / mb);
    std::printf("%-44s %10s %10s %10s\n", "", "client", "ours", "ratio");
    const qint64 c = Median(clientZeiten), o = Median(dateiZeiten), r = Median(ruhigZeiten);
    const auto ms = [](qint64 v) { return static_cast<long long>(v); };
    std::printf("%-44s %10lld %10lld %10.2f   (target <= 1.5)\n", "file written ms (median)", ms(c), ms(o),
                double(o) / double(std::max<qint64>(c, 1)));
    std::printf("%-44s %10lld %10lld %10.2f   (for comparison)\n", "window idle again ms (median)", ms(c), ms(r),
                double(r) / double(std::max<qint64>(c, 1)));
    std::printf("%-44s %10.1f %10.1f %10.2f   (target: ours <= 1.5 x the file)\n", "peak MB: client's process, our growth",
                double(kinder.ru_maxrss) / 1024.0, double(zuwachsKb) / 1024.0, double(zuwachsKb) * 1024.0 / double(std::max<qint64>(bytes, 1)));
    std::printf("%-44s %10s %10.1f %10.2f   (for comparison)\n", "peak MB: our whole process", "",
                double(spitzeKb) / 1024.0, double(spitzeKb) * 1024.0 / double(std::max<qint64>(bytes, 1)));
    bench::PaareDrucken("", "client", clientZeiten, "ours", dateiZeiten, lasten, true);
    // the export's file kept there, to compare two builds byte for byte
    if (!behalten.isEmpty() && !(QFile::remove(behalten), QFile::copy(datei, behalten)))
        std::fprintf(stderr, "cannot keep the file as %s\n", qPrintable(behalten));
    std::fflush(stdout);
    return true;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_dbexport")) return 2;

    bench::EditorFenster fenster(server);
    auto& form = fenster.form;
    if (!fenster.verbinden()) return 1;
    form->resize(1200, 800);
    form->show();
    form->frm1_MenuDB_AusDBExpClick(nullptr);
    // each round on an empty status view, as the page's option "Vor auslesen Statusanzeige leeren"
    form->oAnzgLoesch = 1;

    Lauf l{fenster, bench::MariadbClient(), fenster.programm.path() + "/client.out", {}, {}, 5};
    if (l.client.isEmpty()) return 1;
    if (!server.password.isEmpty()) qputenv("MYSQL_PWD", server.password.toLocal8Bit());
    l.grundArgs = {"--no-defaults", "--socket=" + server.socket, "-u" + server.user};
    l.datenbank = server.database;
    l.paare = qMax(1, qEnvironmentVariableIntValue("TK_BENCH_PAARE"));
    if (!qEnvironmentVariableIsSet("TK_BENCH_PAARE")) l.paare = 5;

    const bool nurGemischt = qEnvironmentVariable("TK_BENCH_TABELLE") == QLatin1String("gemischt");
    if (!nurGemischt && !Messen(l, QStringLiteral("auftraege"), QStringLiteral("latin1"), qEnvironmentVariable("TK_BENCH_DATEI")))
        return 1;
    qint64 gemischt = qEnvironmentVariable("TK_BENCH_GEMISCHT", QStringLiteral("-1")).toLongLong();
    if (gemischt < 0) {
        vcl::TSQLQuery q(form->lzBank);
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM `auftraege`"));
        gemischt = q.Open() ? q.Field(0).toLongLong() : 100000;
    }
    if (gemischt > 0) {
        std::printf("\n");
        if (!GemischtAnlegen(form->lzBank, gemischt)) {
            std::fprintf(stderr, "cannot create the mixed table: %s\n", qPrintable(form->lzBank->LastError()));
            return 1;
        }
        const QString behalten = qEnvironmentVariable("TK_BENCH_DATEI");
        const bool ok = Messen(l, QStringLiteral("gemischt"), QStringLiteral("utf8mb4"),
                               behalten.isEmpty() ? QString() : behalten + QStringLiteral(".gemischt"));
        form->lzBank->Execute(QStringLiteral("DROP TABLE IF EXISTS gemischt"));
        if (!ok) return 1;
    }
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
