#pragma once
// Writing one field of a pipe record (reading: pipefeld.h).

#include <QString>

#include "common/dateipipe.h"

namespace common {

// `record` with field n replaced by `wert`.
inline QString FeldErsetzt(const QString& record, int n, const QString& wert) {
    return DateiPipe(kPipeErsetzen, n, record, wert);
}

}  // namespace common
