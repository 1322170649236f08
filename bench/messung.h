#pragma once
// Timing helpers shared by the benchmarks: the median of several runs and the
// wall time of one run of an outside client (the mariadb command line).

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace bench {

inline qint64 Median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall time of one client run, or -1 when it failed.
inline qint64 ClientMs(const QString& client, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(client, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    return t.elapsed();
}

}  // namespace bench
