#pragma once
// Timing helpers shared by the benchmarks: the median of several runs, the
// outside client (the mariadb command line) and the wall time of one of its runs.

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
