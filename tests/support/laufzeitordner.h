#pragma once
// A private runtime folder for the programs a test starts: while it lives,
// XDG_RUNTIME_DIR of this process (and so of every program started with the
// system environment) points at it. Their one-copy marker and socket are then
// the test's own, apart from copies the developer runs on the same account.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tk::test {

class LaufzeitOrdner {
public:
    LaufzeitOrdner();
    ~LaufzeitOrdner();
    LaufzeitOrdner(const LaufzeitOrdner&) = delete;
    LaufzeitOrdner& operator=(const LaufzeitOrdner&) = delete;

    bool ok() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray alt_;
    bool hatteAlt_ = false;
};

}  // namespace tk::test
