#pragma once
// Key filter of the tables page's database-name edit: the characters of
// zSonderAscii are refused, control keys (backspace, enter) pass.

#include <QChar>

class QObject;

namespace pelsamo {

class TForm1;

void frm1_ed3_DBNameKeyPress(TForm1& f, QObject* Sender, QChar& Key);

}  // namespace pelsamo
