#pragma once
// Date and time stamps by stamp code, day counts and duration conversions.
// Both programs have a ZeitStempel of their own over one core: the order
// program's with the duration codes, the editor's with the stamp codes and
// code 50 only. The clock is read once per call through vcl::Now().
//
// Codes 0..12 (and every code a variant does not know) give a stamp followed
// by two blanks; the option "!!" returns it trimmed instead.
//   0, 1 dd.mm.yyyy, hh:nn:ss    2 dd.mm.yyyy           3 hh:nn:ss
//   4 dd.mm.yyyy, hh:nn          5 yyyy-mm-dd           6 dd.mm.yyyy hh:nn:ss
//   7 yyyy-mm-dd hh-nn-ss        8 yyyy-mm              9 yyyy-mm-dd hh-nn-ss-zzz
//   10 yymmddhhnnss              11 yymmddhhnnsszzz     12 code 1 + "  (Sa)"
// Codes taking their input from the text (nothing appended):
//   50 whole days between the date the text starts with and now ("?" for "")
//   51 whole days between an order record's start (field 3) and end (field 10, else today)
//   60 duration text '1T 02:30' -> '|1|02|30|'       61 free text '1,5 Stunden' -> minutes '90'
//   65 minutes -> duration text '1T 02:30'           66 minutes -> hour text '26:30'
//   70 duration text -> hour text '26:30'            71 duration text -> minutes '1590'
// Failure: message box and "ERROR".

#include <QString>

namespace common {

// The order program's ZeitStempel (all codes above).
QString ZeitStempel(int code, const QString& text = QString());

// The editor's ZeitStempel: codes 0..12 and 50; any other code is an empty stamp.
QString ZeitStempelEditor(int code, const QString& text = QString());

}  // namespace common
