// The record dialog's several-line input with a megabyte on one line against a
// short value: opening it (value in, laid out, painted), a key typed in its
// middle with the repaint after it, and the value read back for the write.
// Run by bench/run_bench.sh.
//
//   bench_wertzeilen
//
// Prints the median of 5 runs for each side and their ratio; target: a key in
// the megabyte stays far below a frame (16 ms) as a key in the short value does
// (the layout still walks its thousand rows once a key), and the megabyte
// opens within a second.

#include "editor/dialogs/wertzeilen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <cstdio>
#include <functional>
#include <vector>

#include "bench/messung.h"

namespace {

constexpr int kTasten = 20;

struct Runde {
    qint64 oeffnen = 0, taste = 0, lesen = 0;
    bool genau = false;
};

Runde Messen(const QString& wert) {
    Runde r;
    pelsamo::WertText t;
    t.setWordWrap(false);
    t.resize(406, 138);
    t.show();
    QElapsedTimer uhr;
    uhr.start();
    t.setWert(wert);
    t.repaint();
    r.oeffnen = uhr.elapsed();
    t.verticalScrollBar()->setValue(t.verticalScrollBar()->maximum() / 2);
    const QPointF mitte = t.viewport()->rect().center();
    for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent klick(art, mitte, t.viewport()->mapToGlobal(mitte), Qt::LeftButton,
                          art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t.viewport(), &klick);
    }
    uhr.restart();
    for (int i = 0; i < kTasten; ++i) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
        QApplication::sendEvent(&t, &taste);
        t.repaint();
    }
    r.taste = uhr.nsecsElapsed() / kTasten / 1000;  // microseconds a key
    uhr.restart();
    const QString neu = t.Wert();
    r.lesen = uhr.elapsed();
    r.genau = neu.size() == wert.size() + kTasten && neu.count(u'k') == wert.count(u'k') + kTasten;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString kurz = QStringLiteral("Regal 1, Fach 2, Lager Süd");
    const QString mb = QStringLiteral("abc ä").repeated((1 << 20) / 5 + 1);
    std::vector<qint64> oeffnenK, oeffnenM, tasteK, tasteM, lesenM;
    bool genau = true;
    for (int lauf = 0; lauf < 5; ++lauf) {
        Runde k, m;
        bench::ImWechsel(lauf, [&] { k = Messen(kurz); }, [&] { m = Messen(mb); });
        genau = genau && k.genau && m.genau;
        oeffnenK.push_back(k.oeffnen);
        oeffnenM.push_back(m.oeffnen);
        tasteK.push_back(k.taste);
        tasteM.push_back(m.taste);
        lesenM.push_back(m.lesen);
    }
    std::printf("Several-line input, %lld characters on one line against %lld (median of 5, load %.1f)\n",
                static_cast<long long>(mb.size()), static_cast<long long>(kurz.size()), bench::Last());
    std::printf("  open:          %6lld ms   short value %6lld ms\n", static_cast<long long>(bench::Median(oeffnenM)),
                static_cast<long long>(bench::Median(oeffnenK)));
    const qint64 tm = bench::Median(tasteM), tk = bench::Median(tasteK);
    std::printf("  key + repaint: %6lld us   short value %6lld us   ratio %.2f\n", static_cast<long long>(tm),
                static_cast<long long>(tk), tk > 0 ? double(tm) / double(tk) : 0.0);
    std::printf("  value read back: %4lld ms\n", static_cast<long long>(bench::Median(lesenM)));
    std::printf("  values exact: %s\n", genau ? "yes" : "NO");
    return genau ? 0 : 1;
}
