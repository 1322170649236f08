// Bulk copy of the rows a query result shows into another table (the query
// builder's "copy into another table") against one INSERT ... SELECT of the
// same rows, both into an empty copy of table auftraege. Run by bench/run_bench.sh.
//
//   bench_massen <socket> <database> [user] [password]
//
// Prints: INSERT ... SELECT ms, ours ms and their pair ratio, each min/median of 7
// pairs, each side first in turn (target <= 1.1); then each pair with the load
// average.

#include "common/db_connect.h"
#include "common/wertweg.h"
#include "editor/app/hauptfenster.h"
#include "editor/data/db_massen.h"
#include "platform/db.h"
#include "platform/gridzelle.h"
#include "platform/sqltext.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/messung.h"

using bench::Median;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: bench_massen <socket> <database> [user] [password]\n");
        return 2;
    }
    QTemporaryDir programm;
    qputenv("TK_PROGRAMMPFAD", programm.path().toLocal8Bit());
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);
    auto form = std::make_unique<pelsamo::TForm1>();
    form->zCmdLineRoh = QStringLiteral("velmora_pelsamo -db");
    form->FormShow(nullptr);
    form->frm1_tmrConnect->setEnabled(false);
    form->zDatabase = a[1];
    form->zBankname = a[2];
    form->zBenutzer = a.value(3, QStringLiteral("root"));
    form->zPasswort = a.value(4);
    form->oKeineTexte = true;
    form->oCatchError = true;
    if (!common::DB_Connect(1, 0, QString())) {
        std::fprintf(stderr, "no connection: %s\n", qPrintable(form->lzBank->LastError()));
        return 1;
    }
    vcl::TSQLConnection* c = form->lzBank;
    c->Execute(QStringLiteral("DROP TABLE IF EXISTS auftraege_kopie"));
    if (!c->Execute(QStringLiteral("CREATE TABLE auftraege_kopie LIKE auftraege"))) {
        std::fprintf(stderr, "%s\n", qPrintable(c->LastError()));
        return 1;
    }

    // The result as the query builder's grid holds it: its columns and one record of carried values per row.
    pelsamo::MassenAuftrag auftrag;
    auftrag.art = pelsamo::MassenArt::Kopieren;
    auftrag.quelle = QStringLiteral("auftraege");
    auftrag.ziel = QStringLiteral("auftraege_kopie");
    QStringList spalten;
    {
        vcl::TSQLQuery q(c);
        q.setSQL(QStringLiteral("SELECT * FROM auftraege"));
        if (!q.OpenStreaming()) return 1;
        for (int i = 0; i < q.FieldCount(); ++i) {
            auftrag.spalten << q.FieldName(i);
            if (q.FieldName(i) != QLatin1String("FELD_ID")) spalten << vcl::SqlIdent(q.FieldName(i));
        }
        const std::vector<bool> datum = common::DatumSpalten(q);
        for (; !q.Eof(); q.Next()) auftrag.records.push_back(vcl::ZelleText(common::ZeileGetragen(q, 0, datum)));
    }
    const QString referenz = "INSERT INTO auftraege_kopie (" + spalten.join(',') + ") SELECT " + spalten.join(',') +
                             " FROM auftraege";

    std::vector<qint64> ihre, unsere;
    std::vector<double> lasten;
    qint64 gezaehlt = 0, fehler = 0;
    // in pairs, each of the two first in turn
    for (int lauf = 0; lauf < 7; ++lauf) {
        lasten.push_back(bench::Last());
        bool abgelehnt = false;
        bench::ImWechsel(
            lauf,
            [&] {
                c->Execute(QStringLiteral("TRUNCATE auftraege_kopie"));
                QElapsedTimer t;
                t.start();
                if (!c->Execute(referenz)) {
                    std::fprintf(stderr, "%s\n", qPrintable(c->LastError()));
                    std::exit(1);
                }
                ihre.push_back(t.elapsed());
            },
            [&] {
                c->Execute(QStringLiteral("TRUNCATE auftraege_kopie"));
                QElapsedTimer t;
                t.start();
                const pelsamo::MassenErgebnis e = pelsamo::MassenAusfuehren(auftrag);
                unsere.push_back(t.elapsed());
                if (!e.abgelehnt.isEmpty()) {
                    std::fprintf(stderr, "refused: %s\n", qPrintable(e.abgelehnt));
                    abgelehnt = true;
                }
                gezaehlt = e.gezaehlt;
                fehler = e.fehler;
            });
        if (abgelehnt) return 1;
    }
    c->Execute(QStringLiteral("DROP TABLE IF EXISTS auftraege_kopie"));
    const std::vector<double> q = bench::PaarQuotienten(unsere, ihre);
    auto minMedian = [](const std::vector<qint64>& v) {
        return QByteArray::number(*std::min_element(v.begin(), v.end())) + '/' + QByteArray::number(Median(v));
    };
    std::printf("bulk copy into another table, rows: %lld (failed %lld)\n", static_cast<long long>(gezaehlt),
                static_cast<long long>(fehler));
    std::printf("%-34s %14s %14s %11s\n", "", "INSERT..SELECT", "ours", "ratio");
    std::printf("%-34s %14s %14s %5.2f/%5.2f   (target <= 1.1)\n", "time ms (min/median of 7)",
                minMedian(ihre).constData(), minMedian(unsere).constData(), q.front(), q[q.size() / 2]);
    bench::PaareDrucken("", "INSERT..SELECT", ihre, "ours", unsere, lasten, true);
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
