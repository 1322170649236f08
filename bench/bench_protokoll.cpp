// Appending lines to a shown status log (TextRTF into a rich edit): the cost of
// 500 lines at the start against 500 lines once 3,000 are in the log, and a
// plain QTextEdit::append of the same lines as the reference; then a statement
// carrying a megabyte and 100 lines after it, against the same statement of
// 100,000 characters written whole. Run by bench/run_bench.sh.
//
//   bench_protokoll
//
// Prints ms per block of 500 lines (median of 5 runs); target: the late block
// costs at most three times the early one.

#include "common/db_protokoll.h"
#include "common/textrtf.h"
#include "platform/components.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>

#include <cstdio>
#include <functional>
#include <vector>

#include "bench/messung.h"

namespace {

constexpr int kBlock = 500;
constexpr int kVorlauf = 2500;

qint64 BlockMs(const std::function<void(int)>& zeile, int ab) {
    QElapsedTimer uhr;
    uhr.start();
    for (int i = ab; i < ab + kBlock; ++i) zeile(i);
    return uhr.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    tk::test::ScriptedServices svc;
    vcl::setServices(&svc);

    std::vector<qint64> frueh, spaet, refFrueh, refSpaet;
    bool ok = true;
    for (int lauf = 0; lauf < 5; ++lauf) {
        vcl::TRichEdit log;
        log.resize(600, 300);
        log.show();
        const auto unsere = [&](int i) {
            common::TextRTF(100, 255, 8, "Arial", -1, &log, "\tZeile " + QString::number(i));
        };
        frueh.push_back(BlockMs(unsere, 0));
        for (int i = kBlock; i < kBlock + kVorlauf; ++i) unsere(i);
        spaet.push_back(BlockMs(unsere, kBlock + kVorlauf));
        if (log.LineCount() != 2 * kBlock + kVorlauf) ok = false;

        QTextEdit ref;
        ref.resize(600, 300);
        ref.show();
        const auto fremde = [&](int i) { ref.append("\tZeile " + QString::number(i)); };
        refFrueh.push_back(BlockMs(fremde, 0));
        for (int i = kBlock; i < kBlock + kVorlauf; ++i) fremde(i);
        refSpaet.push_back(BlockMs(fremde, kBlock + kVorlauf));
    }
    const qint64 f = bench::Median(frueh), s = bench::Median(spaet);
    std::printf("Status log, %d lines a block (median of 5 runs)\n", kBlock);
    std::printf("%-34s %10s %10s\n", "", "ours ms", "append ms");
    std::printf("%-34s %10lld %10lld\n", "first block", static_cast<long long>(f),
                static_cast<long long>(bench::Median(refFrueh)));
    std::printf("%-34s %10lld %10lld%s\n", "block after 3,000 lines", static_cast<long long>(s),
                static_cast<long long>(bench::Median(refSpaet)), s <= 3 * f + 100 ? "" : "   (above target)");

    // a statement carrying a large value, and the lines after it
    const auto statement = [](int laenge) { return "\t \t \tUPDATE `t` SET `v`='" + QString(laenge, u'm') + "'"; };
    const auto danach = [](vcl::TRichEdit& log) {
        for (int i = 0; i < 100; ++i) common::TextRTF(100, 255, 8, "Arial", -1, &log, "\tZeile " + QString::number(i));
    };
    std::vector<qint64> gross, ganz;
    for (int lauf = 0; lauf < 3; ++lauf) {
        vcl::TRichEdit log;
        log.resize(600, 300);
        log.show();
        QElapsedTimer uhr;
        uhr.start();
        common::db::Zeile(&log, 0, 32768, statement(1048576));
        danach(log);
        QApplication::processEvents();
        gross.push_back(uhr.elapsed());

        vcl::TRichEdit whole;
        whole.resize(600, 300);
        whole.show();
        uhr.restart();
        common::TextRTF(0, 32768, 8, "Arial", -1, &whole, statement(100000));
        danach(whole);
        QApplication::processEvents();
        ganz.push_back(uhr.elapsed());
    }
    std::printf("%-34s %10lld %10lld   (ours: 1 MB shortened; reference: 100,000 characters whole)\n",
                "large statement + 100 lines", static_cast<long long>(bench::Median(gross)),
                static_cast<long long>(bench::Median(ganz)));
    vcl::setServices(nullptr);
    if (!ok) {
        std::printf("FAILED: lines lost\n");
        return 1;
    }
    return 0;
}
