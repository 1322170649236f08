#pragma once
// A file's bytes as a test compares them.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tk::test {

// The whole file; "<missing>" when it cannot be read.
inline QByteArray DateiBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace tk::test
