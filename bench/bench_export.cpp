// Exporting the loaded order list of the real main window against two writes of
// the same bytes (the files the export writes, one after the other, each with
// one write call): plain, and stored as the export stores its files (synced
// beside the old file and renamed into place); and against the mariadb
// command-line client writing the same rows to a file: HTML against
// `mariadb --html`, separated text (tab and ";") against `mariadb --batch`; the
// RTF document export (target 40: the records and the RTF handed to the word
// processor, which the scripted services only record) against the two writes
// alone; and printing 1,000 rows into a PDF file. Run by bench/run_bench.sh.
//
//   bench_export <socket> <database> [user] [password]
//
// Prints for each export, min/median of 7 rounds (client, export, plain and
// synced write, the export first and last in turn; each step after the file
// system has written back the one before): client ms, plain ms, synced ms,
// export ms and the pair ratios export/synced, export/plain (the export writes the
// program's scratch files Temp/Export.*, which are not synced: target <= 1.2) and
// export/client (targets: HTML <= 1.5, text <= 1.0); for the RTF document the
// ratios to the synced (target <= 1.1) and the plain write; then each round with the
// load average; print ms for 1,000 rows (target < 2000).

#include "orders/app/hauptfenster.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/exportieren.h"
#include "platform/db.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bench_fenster.h"
#include "bench/messung.h"

using bench::ClientInDateiMs;
using bench::Median;

namespace {

const QString kSql = QStringLiteral("SELECT * FROM auftraege ORDER BY `01_Auftragnummer` ASC");

qint64 Mal(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.elapsed();
}

// The bytes of the files an export has written.
std::vector<QByteArray> Inhalte(const QStringList& dateien) {
    std::vector<QByteArray> out;
    for (const QString& d : dateien) {
        QFile f(d);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(d));
            std::exit(1);
        }
        out.push_back(f.readAll());
    }
    return out;
}

// The plain write of the same bytes over the previous run's files, as the export replaces
// its own: each file written with one call, closed; with `sicher` as the export stores a
// file (beside it, synced, renamed into place).
qint64 SchlichtMs(const std::vector<QByteArray>& inhalte, const QString& ordner, bool sicher) {
    return Mal([&] {
        for (size_t i = 0; i < inhalte.size(); ++i) {
            const QString name = ordner + QStringLiteral("/schlicht%1%2").arg(sicher ? "s" : "").arg(i);
            bool ok;
            if (sicher) {
                QSaveFile f(name);
                ok = f.open(QIODevice::WriteOnly) && f.write(inhalte[i]) == inhalte[i].size() && f.commit();
            } else {
                QFile f(name);
                ok = f.open(QIODevice::WriteOnly) && f.write(inhalte[i]) == inhalte[i].size();
            }
            if (!ok) {
                std::fprintf(stderr, "plain write failed\n");
                std::exit(1);
            }
        }
    });
}

// Waits until the file system of `ordner` has written back what is pending (not timed).
void Ausgeschrieben(const QString& ordner) {
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::syncfs(fd);
    ::close(fd);
}

QByteArray MinMedian(const std::vector<qint64>& v) {
    return QByteArray::number(*std::min_element(v.begin(), v.end())) + '/' + QByteArray::number(Median(v));
}

// min/median of the pair ratios a[i] / b[i]
QByteArray Verhaeltnis(const std::vector<qint64>& a, const std::vector<qint64>& b) {
    std::vector<double> q;
    for (size_t i = 0; i < a.size(); ++i) q.push_back(double(a[i]) / double(std::max<qint64>(b[i], 1)));
    std::sort(q.begin(), q.end());
    return QByteArray::number(q.front(), 'f', 2) + '/' + QByteArray::number(q[q.size() / 2], 'f', 2);
}

struct Reihe {
    std::vector<qint64> client, schlicht, sicher, ours;
    std::vector<double> last;
    std::vector<bool> zuerst;  // ours ran first in the round
};

void Zeile(const char* was, const Reihe& r, double ziel) {
    std::printf("%-26s %11s %11s %11s %11s %11s %11s %11s  (targets plain <= 1.2, client <= %.1f)\n", was,
                MinMedian(r.client).constData(), MinMedian(r.schlicht).constData(), MinMedian(r.sicher).constData(),
                MinMedian(r.ours).constData(), Verhaeltnis(r.ours, r.sicher).constData(),
                Verhaeltnis(r.ours, r.schlicht).constData(), Verhaeltnis(r.ours, r.client).constData(), ziel);
}

void Runden(const char* was, const Reihe& r) {
    for (size_t i = 0; i < r.ours.size(); ++i)
        std::printf("  %s round %zu (export %s): export %lld, plain %lld, synced %lld ms, export/plain %.2f, "
                    "export/synced %.2f, load %.1f\n",
                    was, i + 1, r.zuerst[i] ? "first" : "last", static_cast<long long>(r.ours[i]),
                    static_cast<long long>(r.schlicht[i]), static_cast<long long>(r.sicher[i]),
                    double(r.ours[i]) / double(std::max<qint64>(r.schlicht[i], 1)),
                    double(r.ours[i]) / double(std::max<qint64>(r.sicher[i], 1)), r.last[i]);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_export")) return 2;
    const QString &socket = server.socket, &database = server.database, &user = server.user,
                  &password = server.password;

    bench::Fenster fenster;
    kortavel::TForm1& form = *fenster.form;
    tk::test::ScriptedServices& svc = fenster.svc;
    form.oKeineTexte = true;
    form.iListeSpalte = 1;
    form.oListeSort = false;
    form.zBenutzerAktuell = QStringLiteral("|Bench|x|1111111111111111111111111111111111111111|");
    if (!fenster.verbinden(server)) return 1;
    form.frm1_btn1_AktuellClick(nullptr);
    QCoreApplication::processEvents();
    vcl::TStringGrid* liste = form.frm1_grd1_Liste;
    const int rows = liste->RowCount() - 1;
    if (rows < 2) {
        std::fprintf(stderr, "load failed: %d rows, message: %s\n", rows, qPrintable(svc.lastMessage()));
        return 1;
    }
    svc.clear();

    const QString client = bench::MariadbClient();
    if (client.isEmpty()) return 1;
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());
    const QStringList basis = {"--no-defaults", "--socket=" + socket, "-u" + user, "--default-character-set=latin1",
                               database};
    const QString ziel = fenster.programm.path() + "/client.out";

    auto clientEinmal = [&](const QString& art) {
        const qint64 t = ClientInDateiMs(client, basis + QStringList{art, "-e", kSql}, ziel);
        if (t < 0) {
            std::fprintf(stderr, "the mariadb client failed\n");
            std::exit(1);
        }
        return t;
    };
    auto oursEinmal = [&](int exportId, int zielCode) {
        form.iExportID = exportId;
        return Mal([&] { kortavel::Exportieren(1, zielCode, 0, "Aktuelle Auftragsliste", QString(), liste); });
    };

    // the bytes each export writes, for the plain write beside it
    const QString tmp = form.zTempPfad;
    oursEinmal(9, 30);
    const std::vector<QByteArray> htmlInhalt = Inhalte({tmp + "Export.txt", tmp + "Export.rtf", tmp + "Export.html"});
    oursEinmal(9, 1);
    const std::vector<QByteArray> tabInhalt = Inhalte({tmp + "Export.txt", tmp + "Export.rtf"});
    oursEinmal(9, 11);
    const std::vector<QByteArray> csvInhalt = Inhalte({tmp + "Export.txt", tmp + "Export.rtf"});
    oursEinmal(9, 40);
    const std::vector<QByteArray> rtfInhalt = Inhalte({tmp + "Export.txt", tmp + "Export.rtf"});
    if (svc.last("OpenDocument") == nullptr || svc.last("OpenDocument")->text != tmp + "Export.rtf") {
        std::fprintf(stderr, "the RTF document was not handed over\n");
        return 1;
    }
    const QString schlichtOrdner = fenster.programm.path();
    for (const bool sicher : {false, true}) SchlichtMs(htmlInhalt, schlichtOrdner, sicher);  // files to replace

    // measured side by side: client, ours and the plain writes in turn, so a busy machine slows all alike;
    // every step starts with no dirty pages of the one before (their writing back would go to the next
    // step's account), and ours goes first and last in turn
    constexpr int kPaare = 7;
    Reihe html, tab, csv, rtf;
    auto runde = [&](Reihe& r, int ziel, const std::vector<QByteArray>& inhalt, int nr) {
        auto ours = [&] {
            Ausgeschrieben(schlichtOrdner);
            r.ours.push_back(oursEinmal(9, ziel));
        };
        r.last.push_back(bench::Last());
        r.zuerst.push_back(nr % 2 == 0);
        if (nr % 2 == 0) ours();
        Ausgeschrieben(schlichtOrdner);
        r.schlicht.push_back(SchlichtMs(inhalt, schlichtOrdner, false));
        Ausgeschrieben(schlichtOrdner);
        r.sicher.push_back(SchlichtMs(inhalt, schlichtOrdner, true));
        if (nr % 2 == 1) ours();
    };
    auto clientRuhig = [&](const char* art) {
        Ausgeschrieben(schlichtOrdner);
        return clientEinmal(art);
    };
    clientEinmal("--batch");  // warm-up of the server's caches and the file system
    for (int i = 0; i < kPaare; ++i) {
        html.client.push_back(clientRuhig("--html"));
        runde(html, 30, htmlInhalt, i);
        tab.client.push_back(clientRuhig("--batch"));
        csv.client.push_back(tab.client.back());
        runde(tab, 1, tabInhalt, i);
        runde(csv, 11, csvInhalt, i + 1);
        runde(rtf, 40, rtfInhalt, i);
    }
    if (svc.count("MessageBox") > 0) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(svc.lastMessage()));
        return 1;
    }
    const qint64 htmlBytes = QFile(form.zTempPfad + "Export.html").size();

    // print of 1,000 rows into a PDF file
    vcl::TStringGrid druck(nullptr, liste->ColCount(), 1001);
    druck.setCell(0, 0, liste->Cells(0, 0));
    for (int c = 0; c < liste->ColCount(); ++c) druck.setColWidth(c, liste->ColWidths(c));
    for (int r = 1; r <= 1000; ++r) druck.setCell(0, r, liste->Cells(0, ((r - 1) % rows) + 1));
    std::vector<qint64> druckZeiten;
    for (int i = 0; i < 3; ++i) {
        svc.printAnswers.push_back(fenster.programm.path() + "/druck.pdf");
        druckZeiten.push_back(
            Mal([&] { kortavel::Exportieren(1, 0, 0, "Aktuelle Auftragsliste", QString(), &druck); }));
    }
    const qint64 pdfBytes = QFile(fenster.programm.path() + "/druck.pdf").size();

    auto summe = [](const std::vector<QByteArray>& v) {
        long long n = 0;
        for (const QByteArray& b : v) n += b.size();
        return n;
    };
    std::printf("rows: %d (HTML page %lld bytes, PDF %lld bytes); bytes written: HTML export %lld (text, RTF, page), "
                "tab %lld, ';' %lld, RTF document %lld (text, RTF)\n",
                rows, static_cast<long long>(htmlBytes), static_cast<long long>(pdfBytes), summe(htmlInhalt),
                summe(tabInhalt), summe(csvInhalt), summe(rtfInhalt));
    std::printf("%-26s %11s %11s %11s %11s %11s %11s %11s\n", "ms, min/median of 7", "mariadb", "plain write",
                "+ sync", "ours", "ours/sync", "ours/plain", "ours/client");
    Zeile("HTML (mariadb --html)", html, 1.5);
    Zeile("tab text (mariadb --batch)", tab, 1.0);
    Zeile("';' text (mariadb --batch)", csv, 1.0);
    std::printf("%-26s %11s %11s %11s %11s %11s %11s %11s  (target synced <= 1.1)\n", "RTF document (target 40)", "-",
                MinMedian(rtf.schlicht).constData(), MinMedian(rtf.sicher).constData(), MinMedian(rtf.ours).constData(),
                Verhaeltnis(rtf.ours, rtf.sicher).constData(), Verhaeltnis(rtf.ours, rtf.schlicht).constData(), "-");
    Runden("HTML", html);
    Runden("tab", tab);
    Runden("';'", csv);
    Runden("RTF document", rtf);
    std::printf("%-44s %10s %10lld            (target < 2000)\n", "print 1,000 rows to PDF ms (median 3)", "",
                static_cast<long long>(Median(druckZeiten)));
    form.hide();
    vcl::setServices(nullptr);
    return 0;
}
