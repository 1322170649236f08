// The query builder's result of all 100,000 orders (the editor's real main
// window and dialog, headless): sorting it by a click on a column title, and
// saving it as ";"-separated text against `mariadb --batch` writing the same
// rows to a file. Run by bench/run_bench.sh.
//
//   bench_abfrage <socket> <database> [user] [password]
//
// Prints: sort ms per column (median of 5; target < 100), and client ms, ours
// ms and their ratio for the text file (median of 3; target <= 1.0).

#include "common/db_connect.h"
#include "common/gridsortieren.h"
#include "editor/app/form1.h"
#include "editor/dialogs/form7.h"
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

#include "bench/messung.h"

using bench::Median;

namespace {

const QString kSql = QStringLiteral("SELECT * FROM `auftraege`");

// Wall time of one client run writing its output to `datei`, or -1 when it failed.
qint64 ClientInDateiMs(const QString& client, const QStringList& args, const QString& datei) {
    QProcess p;
    p.setStandardOutputFile(datei);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(client, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    return t.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: bench_abfrage <socket> <database> [user] [password]\n");
        return 2;
    }
    const QString socket = a[1], database = a[2];
    const QString user = a.value(3, QStringLiteral("root")), password = a.value(4);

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
    form->zBenutzerAktuell = QStringLiteral("|Bench||1") + QString(70, u'0') + u'|';
    form->iExportID = 59;
    form->zExportPrg.clear();
    if (!common::DB_Connect(1, 0, QString())) {
        std::fprintf(stderr, "no connection: %s\n", qPrintable(form->lzBank->LastError()));
        return 1;
    }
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

    QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty()) client = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (client.isEmpty()) {
        std::fprintf(stderr, "mariadb client not found\n");
        return 1;
    }
    if (!password.isEmpty()) qputenv("MYSQL_PWD", password.toLocal8Bit());
    const QStringList args = {"--no-defaults", "--socket=" + socket, "-u" + user, "--default-character-set=latin1",
                              "--batch", database, "-e", kSql};
    const QString ziel = programm.path() + "/client.out";
    // measured side by side: each pair runs in turn
    std::vector<qint64> clientZeiten, unsereZeiten;
    for (int i = 0; i < 3; ++i) {
        clientZeiten.push_back(ClientInDateiMs(client, args, ziel));
        if (clientZeiten.back() < 0) {
            std::fprintf(stderr, "the mariadb client failed\n");
            return 1;
        }
        QElapsedTimer uhr;
        uhr.start();
        dialog->frm7_menuSichernCSVClick(nullptr);
        unsereZeiten.push_back(uhr.elapsed());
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
    dialog->hide();
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
