// Exporting the loaded order list of the real main window against the mariadb
// command-line client writing the same rows to a file: HTML against
// `mariadb --html`, separated text (tab and ";") against `mariadb --batch`;
// and printing 1,000 rows into a PDF file. Run by bench/run_bench.sh.
//
//   bench_export <socket> <database> [user] [password]
//
// Prints: client ms, ours ms (medians of 5 runs in turn) and the median of their
// pair ratios (targets: HTML <= 1.5, text <= 1.0);
// print ms for 1,000 rows (target < 2000).

#include "orders/app/hauptfenster.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/exportieren.h"
#include "platform/db.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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

// Medians of both, and the median of the pair ratios ours[i] / client[i].
void Zeile(const char* was, const std::vector<qint64>& client, const std::vector<qint64>& ours, double ziel) {
    std::vector<double> q;
    for (size_t i = 0; i < ours.size(); ++i) q.push_back(double(ours[i]) / double(std::max<qint64>(client[i], 1)));
    std::sort(q.begin(), q.end());
    std::printf("%-44s %10lld %10lld %10.2f   (target <= %.1f)\n", was, static_cast<long long>(Median(client)),
                static_cast<long long>(Median(ours)), q[q.size() / 2], ziel);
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

    // measured side by side: client and ours in turn, so a busy machine slows both alike
    constexpr int kPaare = 5;
    std::vector<qint64> clientHtml, oursHtml, clientBatch, oursTab, oursCsv;
    clientEinmal("--batch");  // warm-up of the server's caches and the file system
    for (int i = 0; i < kPaare; ++i) {
        clientHtml.push_back(clientEinmal("--html"));
        oursHtml.push_back(oursEinmal(9, 30));
        clientBatch.push_back(clientEinmal("--batch"));
        oursTab.push_back(oursEinmal(9, 1));
        oursCsv.push_back(oursEinmal(9, 11));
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

    std::printf("rows: %d (HTML page %lld bytes, PDF %lld bytes)\n", rows, static_cast<long long>(htmlBytes),
                static_cast<long long>(pdfBytes));
    std::printf("%-44s %10s %10s %10s\n", "", "client", "ours", "ratio");
    Zeile("HTML export ms vs mariadb --html", clientHtml, oursHtml, 1.5);
    Zeile("tab text export ms vs mariadb --batch", clientBatch, oursTab, 1.0);
    Zeile("';' text export ms vs mariadb --batch", clientBatch, oursCsv, 1.0);
    std::printf("%-44s %10s %10lld            (target < 2000)\n", "print 1,000 rows to PDF ms (median 3)", "",
                static_cast<long long>(Median(druckZeiten)));
    form.hide();
    vcl::setServices(nullptr);
    return 0;
}
