#include "tests/support/laufzeitordner.h"

#include <QFile>

namespace tk::test {

LaufzeitOrdner::LaufzeitOrdner() {
    // as the session's own folder: for the user only
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    hatteAlt_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    alt_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
}

LaufzeitOrdner::~LaufzeitOrdner() {
    if (hatteAlt_)
        qputenv("XDG_RUNTIME_DIR", alt_);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

}  // namespace tk::test
