#pragma once
// The second connection lzBankB: the device database of the sibling product,
// read by the device-inventory view. Opened on first use from a connection
// parameter string and kept open; independent of the main connection.

#include <QString>

class QObject;

namespace vcl {
class TLabel;
class TStatusBar;
}  // namespace vcl

namespace common {

// Modes:
//  1 / 11  one pipe record per row in column 0 of `gitter` from row 1 (11 without column 0)
//  2       runs a statement without result set
//  3       first column of at most 100 rows into `gitter` (a list box), empty values skipped
//  5 / 51  the first row as a pipe record (51 without column 0) in the result label
//  40 / 42 the field names as a pipe record (42 without the first) in the result label
//  any other: nothing (a closed connection is still opened)
// The result label is `ergebnis`, or the component named "frm5_lb1_DBDaten" when
// none is passed; it is emptied first. Lines go to `log`; the connect text to
// panel 0 of `leiste`. True when it ran through; false for an empty statement
// or a failure (status-log line and message box, the password masked).
bool DB_BankZweiDirekt(int modus, const QString& parameter, const QString& sql, const QString& tabelle,
                       QObject* gitter, QObject* log, vcl::TStatusBar* leiste, vcl::TLabel* ergebnis = nullptr);

}  // namespace common
