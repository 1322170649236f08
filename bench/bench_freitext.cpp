// The free-text search dialog over 100,000 loaded orders: the records grid of
// the real main window filled, then the dialog's search run with a few search
// texts. Run by bench/run_bench.sh (no server needed).
//
//   bench_freitext [orders=100000]
//
// Prints per search text: hits and ms (median of 5); target < 100 ms.

#include "editor/app/hauptfenster.h"
#include "editor/dialogs/suchdialog.h"
#include "tests/support/order_generator.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/messung.h"

using bench::Median;

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // an unset or empty variable becomes offscreen, and a platform named by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Text that is no number gives 0, which leaves the grid with its title row alone.
    const int anzahl = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir programm;
    qputenv("TK_PROGRAMMPFAD", programm.path().toLocal8Bit());
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);
    auto form = std::make_unique<pelsamo::TForm1>();
    form->zCmdLineRoh = QStringLiteral("velmora_pelsamo -db");
    form->FormShow(nullptr);
    form->frm1_tmrConnect->setEnabled(false);
    auto* dialog = new pelsamo::TForm6(form.get());

    const QStringList rows = tk::test::OrderRows(anzahl, 4711);
    vcl::TStringGrid* g = form->frm1_grd6_Inhalt;
    // Each record goes whole into column 0 as one string, below the field names in row 0: 100000
    // orders make 100001 rows, and rows[0] lands in grid row 1.
    g->BeginUpdate();
    g->setColCount(30);
    g->setRowCount(rows.size() + 1);
    g->setCell(0, 0, QStringLiteral("|FELD_ID|") + tk::test::OrderColumns().join(u'|') + u'|');
    for (int i = 0; i < rows.size(); ++i) g->setCell(0, i + 1, tk::test::LoadedForm(rows[i]));
    g->EndUpdate();
    // No event loop runs here, so the timer's handler is called directly, once the grid is filled.
    dialog->frm6_tmrConnectTimer(nullptr);

    const char* texte[] = {"pumpe", "+pumpe -keller", "*", "zzzzzz nichtda", "+a +e +i -xyz"};
    std::printf("free-text search over %d loaded rows\n", anzahl);
    std::printf("%-24s %10s %10s\n", "search text", "hits", "ms");
    for (const char* text : texte) {
        std::vector<qint64> zeiten;
        QString titel;
        for (int lauf = 0; lauf < 5; ++lauf) {
            dialog->frm6_cbSuchen->setText(QString::fromUtf8(text));
            QElapsedTimer t;
            t.start();
            dialog->frm6_btnSuchenClick(nullptr);
            zeiten.push_back(t.elapsed());
            // Read after the clock has stopped; the caption of the fifth run is the one printed as
            // hits.
            titel = dialog->frm6_lblTitel5->Caption();
        }
        std::printf("%-24s %10s %10lld   (target < 100)\n", text, qPrintable(titel), static_cast<long long>(Median(zeiten)));
    }
    // The dialog was built on the form and goes first; the services are unset last, before svc
    // leaves scope.
    delete dialog;
    form.reset();
    vcl::setServices(nullptr);
    return 0;
}
