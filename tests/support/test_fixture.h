#pragma once
// Test bases: scripted services installed for the duration of a test, and a
// fresh temporary program folder.

#include "tests/support/scripted_services.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tk::test {

// A fresh program folder with a `Kunde` sub-folder, removed afterwards.
class TempFolder {
public:
    // asProgramFolder: also points TK_PROGRAMMPFAD at it until destruction.
    explicit TempFolder(bool asProgramFolder = false);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return dir_.isValid(); }
    // Folders end with the separator.
    QString path() const;
    QString kunde() const { return path() + "Kunde/"; }
    // path() + relative, with its folders created.
    QString file(const QString& relative) const;
    // Writes bytes to path() + relative (folders created); returns the full path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
    bool setEnv_;
    QByteArray oldEnv_;
    bool hadEnv_ = false;
};

// Installs ScriptedServices in SetUp and restores the real ones in TearDown.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScriptedServices svc;
};

// True when the process `pid` may write no core file: soft and hard limit 0 in /proc/<pid>/limits.
bool CoreDumpsAus(qint64 pid);

}  // namespace tk::test
