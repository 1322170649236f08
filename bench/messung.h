#pragma once
// Timing helpers shared by the benchmarks: the median of several runs, the
// outside client (the mariadb command line) and the wall time of one of its
// runs, pairs run each side first in turn and the machine's load beside them.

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

// The mariadb command-line client, or mysql; empty when there is neither
// (with `melden`, after a message).
inline QString MariadbClient(bool melden = true) {
    QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (client.isEmpty()) client = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (client.isEmpty() && melden) std::fprintf(stderr, "mariadb client not found\n");
    return client;
}

}  // namespace bench
