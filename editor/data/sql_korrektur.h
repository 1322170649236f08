#pragma once
// Key filter of the editor's input fields: a key press checked against a set
// of characters (names of databases and fields, input of the record and field
// dialogs). The statement keyword correction SQL_Korrektur lives beside the
// query builder (editor/dialogs/abfrage_korrektur.h).

#include <QChar>
#include <QString>

namespace pelsamo {

// The key to pass on; QChar() (0) swallows it. `menge` empty means the main
// window's zSonderAscii; with that empty too every key passes unchanged.
//  0: a key in the set is refused, any other passes
//  1: only a key in the set passes
// 10: the key in lower case   11: the key in upper case
// any other type: unchanged
QChar ASCII_Korrektur(int typ, QChar taste, const QString& menge = QString());

}  // namespace pelsamo
