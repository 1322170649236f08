/*
 * Gives tests a throwaway program folder, installs scripted services around a test and reads a
 * process's core limits. A folder may redirect an environment variable and puts the old state back
 * on destruction. That variable is process-wide, so such folders must go in reverse order of
 * creation.
 */
#include "tests/support/test_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tk::test {

TempFolder::TempFolder(bool asProgramFolder) : setEnv_(asProgramFolder) {
    QDir(dir_.path()).mkpath("Kunde");
    if (setEnv_) {
        // qgetenv gives empty bytes for both an unset and an empty variable, so this flag tells
        // them apart.
        hadEnv_ = qEnvironmentVariableIsSet("TK_PROGRAMMPFAD");
        oldEnv_ = qgetenv("TK_PROGRAMMPFAD");
        qputenv("TK_PROGRAMMPFAD", QFile::encodeName(path()));
    }
}

TempFolder::~TempFolder() {
    if (!setEnv_) return;
    if (hadEnv_)
        qputenv("TK_PROGRAMMPFAD", oldEnv_);
    else
        qunsetenv("TK_PROGRAMMPFAD");
}

QString TempFolder::path() const { return dir_.path() + "/"; }

QString TempFolder::file(const QString& relative) const {
    QString full = path() + relative;
    QDir().mkpath(QFileInfo(full).path());
    return full;
}

QString TempFolder::write(const QString& relative, const QByteArray& bytes) const {
    QString full = file(relative);
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    return full;
}

QByteArray TempFolder::read(const QString& relative) const {
    QFile f(path() + relative);
    // A file that cannot be opened reads like an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ServicesFixture::SetUp() { vcl::setServices(&svc); }

void ServicesFixture::TearDown() { vcl::setServices(nullptr); }

bool CoreDumpsAus(qint64 pid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& zeile : limits.readAll().split('\n')) {
        if (!zeile.startsWith("Max core file size")) continue;
        // The label is 18 characters long; if "0 unlimited bytes" remains, the hard limit fails
        // the test.
        const QList<QByteArray> teile = zeile.mid(18).simplified().split(' ');
        return teile.size() >= 2 && teile[0] == "0" && teile[1] == "0";
    }
    return false;
}

}  // namespace tk::test
