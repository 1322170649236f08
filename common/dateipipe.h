#pragma once
// Pipe records: '|f1|f2|...|fn|', fields counted from 1, the text in front of
// the first "|" is field 0. DateiPipe is the one accessor for them; it keeps no
// state and may be called from any thread.

#include <QString>

namespace common {

// Types of DateiPipe.
inline constexpr int kPipeLesen = 1;     // read field n ("!!" trims it)
inline constexpr int kPipeErsetzen = 2;  // replace field n by the fourth argument, return the whole record
inline constexpr int kPipeZahl = 3;      // read field n, an empty result becomes "0"

// Type 1/3: field n of `record` (empty when missing or unclosed; type 3 then "0").
// Type 2: `record` with field n replaced by `wert`, adding separators up to field n.
// Any other type: the empty text. n <= 0 addresses field 0.
// Records of any length are handled whole. Failure: message box and "ERROR".
QString DateiPipe(int typ, int n, const QString& record, const QString& wert = QString());

}  // namespace common
