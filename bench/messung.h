#pragma once
// Timing helpers shared by the benchmarks: the median of several runs, the
// outside client (the mariadb command line) and the wall time of one of its
// runs, pairs run each side first in turn and printed with the machine's load
// beside them.

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline qint64 Median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The load average of the last minute, or -1: printed beside each pair, since
// on a busy machine the figures follow it.
inline double Last() {
    double last = -1;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &last) != 1) last = -1;
        std::fclose(f);
    }
    return last;
}

// Runs round `runde` of a pair: `a` first in even rounds, `b` first in odd
// ones. Under load the side that runs second is slowed more; in turn both are.
template <class A, class B>
void ImWechsel(int runde, A&& a, B&& b) {
    if (runde % 2 == 0) {
        a();
        b();
    } else {
        b();
        a();
    }
}

// The ratios unsere[i] / referenz[i] of pairs, sorted.
inline std::vector<double> PaarQuotienten(const std::vector<qint64>& unsere, const std::vector<qint64>& referenz) {
    std::vector<double> q;
    for (size_t i = 0; i < unsere.size() && i < referenz.size(); ++i)
        q.push_back(double(unsere[i]) / double(std::max<qint64>(referenz[i], 1)));
    std::sort(q.begin(), q.end());
    return q;
}

// Pairs run with ImWechsel, ours against a reference: one line a pair with the
// side that ran first, both times, their ratio and the load before the pair,
// then the ratios' min/median and the load's range. `referenzZuerst`: the
// reference was ImWechsel's a (first in even rounds). `was` names the pairs
// when a benchmark has several kinds.
inline void PaareDrucken(const char* was, const char* referenz, const std::vector<qint64>& r, const char* unsere,
                         const std::vector<qint64>& u, const std::vector<double>& last, bool referenzZuerst) {
    const char* vorne = *was ? " " : "";
    const size_t n = std::min({r.size(), u.size(), last.size()});
    for (size_t i = 0; i < n; ++i)
        std::printf("%s%spair %zu (%s first): %s %lld ms, %s %lld ms, ratio %.2f, load %.1f\n", was, vorne, i + 1,
                    (i % 2 == 0) == referenzZuerst ? referenz : unsere, referenz, static_cast<long long>(r[i]),
                    unsere, static_cast<long long>(u[i]), double(u[i]) / double(std::max<qint64>(r[i], 1)), last[i]);
    if (n == 0) return;
    const std::vector<double> q = PaarQuotienten(u, r);
    std::printf("%s%spairs: %s / %s min %.2f, median %.2f of %zu; load %.1f-%.1f\n", was, vorne, unsere, referenz,
                q.front(), q[q.size() / 2], n, *std::min_element(last.begin(), last.begin() + long(n)),
                *std::max_element(last.begin(), last.begin() + long(n)));
}

// Wall time of one client run writing its output to `datei`, or -1 when it failed.
inline qint64 ClientInDateiMs(const QString& client, const QStringList& args, const QString& datei) {
    QProcess p;
    p.setStandardOutputFile(datei);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(client, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    return t.elapsed();
}

// Wall time of one client run, or -1 when it failed.
inline qint64 ClientMs(const QString& client, const QStringList& args) {
    return ClientInDateiMs(client, args, QProcess::nullDevice());
}

// The client's side of a pair: one run as it is and one with --quick, each
// time appended; false after a message when either failed.
inline bool ClientLaeufe(const QString& client, const QStringList& args, const QStringList& quickArgs,
                         std::vector<qint64>& zeiten, std::vector<qint64>& quickZeiten) {
    zeiten.push_back(ClientMs(client, args));
    quickZeiten.push_back(ClientMs(client, quickArgs));
    if (zeiten.back() >= 0 && quickZeiten.back() >= 0) return true;
    std::fprintf(stderr, "the mariadb client failed\n");
    return false;
}

// The mariadb command-line client, or mysql; empty when there is neither
// (with `melden`, after a message).
inline QString MariadbClient(bool melden = true) {
    QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty()) client = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (client.isEmpty() && melden) std::fprintf(stderr, "mariadb client not found\n");
    return client;
}

}  // namespace bench
