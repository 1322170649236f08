// Importing a delimited file of 100,000 lines and 35 text columns with the
// database editor's single-file import (the real main window, headless)
// against LOAD DATA LOCAL INFILE of the same file into a table of the same
// shape by the mariadb command-line client. Run by bench/run_bench.sh.
//
//   bench_import <socket> <database> [user] [password] [lines]
//
// Prints: client ms, ours ms, their ratio (target <= 1.5), medians of 3 pairs,
// each side first in turn; then each pair with the load average and the
// min/median of the pair ratios.

#include "common/db_connect.h"
#include "editor/app/hauptfenster.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/db.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_editor.h"
#include "bench/messung.h"

using bench::ClientMs;
using bench::Median;

namespace {

constexpr int kSpalten = 35;

// Title line and n lines of kSpalten values, some with umlauts, blanks, apostrophes and commas.
bool dateiSchreiben(const QString& pfad, int zeilen) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QStringList titel;
    for (int c = 1; c <= kSpalten; ++c) titel << QString("Spalte %1").arg(c);
    QString block = titel.join(';') + "\r\n";
    static const char* const woerter[] = {"Müller", "Straße 12", "O'Neill", "Köln, Süd", "Drucker", "Größe 3"};
    for (int r = 0; r < zeilen; ++r) {
        for (int c = 0; c < kSpalten; ++c) {
            if (c) block += ';';
            block += QString::fromUtf8(woerter[(r + c) % 6]) + ' ' + QString::number(r * kSpalten + c);
        }
        block += "\r\n";
        if (block.size() > (1 << 20)) {
            f.write(vcl::toAnsi(block));
            block.clear();
        }
    }
    f.write(vcl::toAnsi(block));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    bench::Server server;
    if (!server.lesen(a, "bench_import", " [lines]")) return 2;
    const QString &socket = server.socket, &database = server.database, &user = server.user,
                  &password = server.password;
    const int zeilen = a.value(5, QStringLiteral("100000")).toInt();

    bench::EditorFenster fenster(server);
    QTemporaryDir& programm = fenster.programm;
    tk::test::ScriptedServices& svc = fenster.svc;
    auto& form = fenster.form;
    const QString datei = programm.path() + "/import.csv";
    if (!dateiSchreiben(datei, zeilen)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(datei));
        return 1;
    }
    if (!fenster.verbinden()) return 1;
    vcl::TSQLConnection* bank = form->lzBank;

    const QString client = bench::MariadbClient();
    if (client.isEmpty()) return 1;
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());

    // the reference table: a copy of the shape the import created (keys and engine alike)
    const QString anlegen = QStringLiteral("CREATE TABLE bench_load LIKE bench_import");
    QStringList spalten;
    for (int c = 1; c <= kSpalten; ++c) spalten << QString("`Spalte_%1`").arg(c);
    const QString laden = "LOAD DATA LOCAL INFILE '" + datei +
                          "' INTO TABLE bench_load CHARACTER SET latin1 FIELDS TERMINATED BY ';' "
                          "LINES TERMINATED BY '\\r\\n' IGNORE 1 LINES (" + spalten.join(',') + ")";
    const QStringList clientArgs = {"--no-defaults", "--local-infile=1", "--socket=" + socket, "-u" + user,
                                    "--default-character-set=latin1", database, "-e", laden};

    form->frm1_ed4_1_Datei->setText(datei);
    form->frm1_ed4_1_Tabelle->setText(QStringLiteral("bench_import"));
    form->frm1_cb4_1_Trennzeichen->setItemIndex(0);
    form->frm1_cb4_1_Spalten->setText(QStringLiteral("1"));
    form->frm1_chk4_1_Titel->setChecked(true);
    form->frm1_chk4_1_Error->setChecked(true);
    form->oNoTexte = true;

    // in pairs, each side first in turn; the reference table takes the shape of
    // the last import's table (the first pair imports first)
    std::vector<qint64> clientTimes, ourTimes;
    std::vector<double> lasten;
    QString zeilenLoad, zeilenImport;
    bool fehler = false;
    for (int i = 0; i < 3 && !fehler; ++i) {
        bank->Execute("DROP TABLE IF EXISTS bench_load");
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            i,
            [&] {
                bank->Execute("DROP TABLE IF EXISTS bench_import");
                svc.clear();
                QElapsedTimer t;
                t.start();
                form->frm1_btn4_EineDateiClick(form->frm1_btn4_EineDatei);
                ourTimes.push_back(t.elapsed());
                if (form->iImportFehler != 0 || form->iImportOK != zeilen) {
                    std::fprintf(stderr, "import failed: %s\n", qPrintable(svc.lastMessage()));
                    fehler = true;
                }
            },
            [&] {
                if (fehler) return;
                if (!bank->Execute(anlegen)) {
                    std::fprintf(stderr, "create failed: %s\n", qPrintable(bank->LastError()));
                    fehler = true;
                    return;
                }
                clientTimes.push_back(ClientMs(client, clientArgs));
                if (clientTimes.back() < 0) {
                    std::fprintf(stderr, "the mariadb client failed\n");
                    fehler = true;
                }
            });
        vcl::TSQLQuery q(bank);
        q.setSQL("SELECT (SELECT COUNT(*) FROM bench_load), (SELECT COUNT(*) FROM bench_import)");
        if (!fehler && q.Open()) {
            zeilenLoad = q.Field(0);
            zeilenImport = q.Field(1);
        }
    }
    bank->Execute("DROP TABLE IF EXISTS bench_load");
    bank->Execute("DROP TABLE IF EXISTS bench_import");
    if (fehler) return 1;

    const qint64 clientMs = Median(clientTimes), oursMs = Median(ourTimes);
    std::printf("single-file import, %d lines x %d columns (rows: load %s, import %s)\n", zeilen, kSpalten,
                qPrintable(zeilenLoad), qPrintable(zeilenImport));
    std::printf("%-34s %10s %10s %10s\n", "", "load data", "ours", "ratio");
    std::printf("%-34s %10lld %10lld %10.2f   (target <= 1.5)\n", "time ms (median of 3)",
                static_cast<long long>(clientMs), static_cast<long long>(oursMs),
                double(oursMs) / double(std::max<qint64>(clientMs, 1)));
    bench::PaareDrucken("", "load data", clientTimes, "ours", ourTimes, lasten, false);
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
