#pragma once
// Keys of the two order text editors: typed characters go in in the order
// text colour, the first one starts editing the order, and Enter takes the
// text into the working record as one undo step.

#include <QChar>

namespace kortavel {

class TForm1;

// A typed character as the order text takes it: a null character when it is
// dropped (Ctrl+R); control characters unchanged (the editor handles them);
// "|" becomes "/" (a pipe cannot stand in a record field, and byte 166 stands
// for a backslash), "'" becomes '"'.
QChar AuftragsTextZeichen(QChar c);

// Enter in an order text editor: the working record before the change becomes
// an undo step, field 20 takes the editor's whole text, and the record goes
// into the data grids (edit mode 11).
void frm1_rtf2_AuftragEintragen(TForm1& f);

// Connects the key handling to both order text editors (once).
void AuftragsTextTastenVerbinden(TForm1& f);

}  // namespace kortavel
