#pragma once
// One field of a pipe record, read the three ways the callers need it.

#include "common/dateipipe.h"

namespace common {

// Field n as it stands.
inline QString FeldRoh(const QString& record, int n) { return DateiPipe(kPipeLesen, n, record); }

// Field n without blanks and control characters (codes <= 32) at its ends.
inline QString FeldGetrimmt(const QString& record, int n) {
    return DateiPipe(kPipeLesen, n, record, QStringLiteral("!!"));
}

// Field n without white space at its ends as QString::trimmed sees it: Unicode
// blanks go too, other control characters stay.
inline QString FeldTrimmed(const QString& record, int n) { return DateiPipe(kPipeLesen, n, record).trimmed(); }

}  // namespace common
