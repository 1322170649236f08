// The query builder's result of all 100,000 orders (the editor's real main
// window and dialog, headless): sorting it by a click on a column title, and
// saving it as ";"-separated text against `mariadb --batch` writing the same
// rows to a file. Run by bench/run_bench.sh.
//
//   bench_abfrage <socket> <database> [user] [password]
//
// Prints: sort ms per column (median of 5; target < 100), and client ms, ours
// ms and their ratio for the text file (median of 3 pairs, each side first in
// turn; target <= 1.0); then each pair with the load average and the
// min/median of the pair ratios.

#include "common/db_connect.h"
#include "common/gridsortieren.h"
#include "editor/app/hauptfenster.h"
#include "editor/dialogs/abfragedialog.h"
#include "platform/components.h"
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
#include <memory>
#include <vector>

#include "bench/bench_editor.h"
#include "bench/messung.h"

using bench::ClientInDateiMs;
using bench::Median;

namespace {

const QString kSql = QStringLiteral("SELECT * FROM `auftraege`");

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::Server server;
    if (!server.lesen(app.arguments(), "bench_abfrage")) return 2;
    const QString &socket = server.socket, &database = server.database, &user = server.user,
                  &password = server.password;

    bench::EditorFenster fenster(server);
    QTemporaryDir& programm = fenster.programm;
    tk::test::ScriptedServices& svc = fenster.svc;
    auto& form = fenster.form;
    form->oKeineTexte = true;
    form->zBenutzerAktuell = QStringLiteral("|Bench||1") + QString(70, u'0') + u'|';
    form->iExportID = 59;
    form->zExportPrg.clear();
    if (!fenster.verbinden()) return 1;
    auto* dialog = new pelsamo::TForm7(form.get());
    dialog->TabellenUebernehmen(form->lzBank->TableNames(), database);
    dialog->resize(1200, 800);
    dialog->show();
    dialog->frm7_tmrStart->Fire();
    dialog->frm7_mem1_SQL->setText(kSql);
    dialog->frm7_btn1_SendenClick(nullptr);
    vcl::TStringGrid* g = dialog->frm7_grd2_Daten;
    const int rows = g->RowCount() - 1;
    if (rows < 2 || svc.count(QStringLiteral("MessageBox")) > 0) {
        std::fprintf(stderr, "query failed: %d rows, %s\n", rows, qPrintable(svc.lastMessage()));
        return 1;
    }

    // the columns by name: a number, a date, a text
    const QStringList titel = g->Cells(0, 0).split(u'|');
    struct Spalte {
        const char* name;
        const char* art;
        int c = -1;
        qint64 ms = 0;
    } spalten[] = {{"FELD_ID", "number"}, {"31_DateAenderung", "date"}, {"02_Auftrag", "text"}};
    for (Spalte& s : spalten) {
        s.c = int(titel.indexOf(QString::fromLatin1(s.name)));
        if (s.c < 1) {
            std::fprintf(stderr, "column %s missing\n", s.name);
            return 1;
        }
        // each run is one click on the title: ascending, descending, ...
        std::vector<qint64> t;
        for (int i = 0; i < 5; ++i) {
            g->setLeftCol(g->FixedCols());
            const QRect r = g->CellRect(s.c, 0);
            QElapsedTimer uhr;
            uhr.start();
            dialog->frm7_grd2_DatenMouseUp(g, Qt::LeftButton, {}, r.left() + r.width() / 2, r.center().y());
            t.push_back(uhr.elapsed());
            if (dialog->iSortSpalteSQL != s.c) {
                std::fprintf(stderr, "the click on %s did not sort\n", s.name);
                return 1;
            }
        }
        s.ms = Median(t);
    }
    // the sort alone, without the click's message run and repaint, for comparison
    std::vector<qint64> allein;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        common::GridSortieren(g, spalten[0].c, i % 2 == 1, common::SortArt::Zahl);
        allein.push_back(uhr.elapsed());
    }

    const QString client = bench::MariadbClient();
    if (client.isEmpty()) return 1;
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());
    const QStringList args = {"--no-defaults", "--socket=" + socket, "-u" + user, "--default-character-set=latin1",
                              "--batch", database, "-e", kSql};
    const QString ziel = programm.path() + "/client.out";
    // measured side by side: in pairs, each side first in turn
    std::vector<qint64> clientZeiten, unsereZeiten;
    std::vector<double> lasten;
    for (int i = 0; i < 3; ++i) {
        lasten.push_back(bench::Last());
        bench::ImWechsel(
            i, [&] { clientZeiten.push_back(ClientInDateiMs(client, args, ziel)); },
            [&] {
                QElapsedTimer uhr;
                uhr.start();
                dialog->frm7_menuSichernCSVClick(nullptr);
                unsereZeiten.push_back(uhr.elapsed());
            });
        if (clientZeiten.back() < 0) {
            std::fprintf(stderr, "the mariadb client failed\n");
            return 1;
        }
    }
    if (svc.count(QStringLiteral("MessageBox")) > 0) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(svc.lastMessage()));
        return 1;
    }
    const qint64 bytes = QFile(form->zTempPfad + QStringLiteral("Export.txt")).size();

    std::printf("query builder result, rows: %d (text file %lld bytes)\n", rows, static_cast<long long>(bytes));
    for (const Spalte& s : spalten)
        std::printf("%-44s %10s %10lld            (target < 100)\n",
                    qPrintable(QStringLiteral("sort by %1 (%2) ms, median 5").arg(s.name, s.art)), "",
                    static_cast<long long>(s.ms));
    std::printf("%-44s %10s %10lld            (for comparison)\n", "the sort alone (FELD_ID) ms, median 5", "",
                static_cast<long long>(Median(allein)));
    std::printf("%-44s %10s %10s %10s\n", "", "client", "ours", "ratio");
    const qint64 c = Median(clientZeiten), o = Median(unsereZeiten);
    std::printf("%-44s %10lld %10lld %10.2f   (target <= 1.0)\n", "';' text file ms vs mariadb --batch", static_cast<long long>(c),
                static_cast<long long>(o), double(o) / double(std::max<qint64>(c, 1)));
    bench::PaareDrucken("';' text file", "client", clientZeiten, "ours", unsereZeiten, lasten, true);
    dialog->hide();
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
