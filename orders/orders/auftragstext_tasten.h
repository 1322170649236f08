#pragma once
// Keys of the two order text editors: typed characters go in in the order
// text colour, the first one starts editing the order, Enter takes the text
// into the working record as one undo step, and the first key of an edit that
// changes the text can put the user's stamp in (oLinkAuto). Keys that type
// nothing (Esc, arrows, Ctrl combinations) neither stamp nor start an edit.

#include <QChar>

namespace kortavel {

class TForm1;

// A typed character as the order text takes it: a null character when it is
// dropped (Ctrl+R); control characters unchanged (the editor handles them);
// "|" becomes "/" (a pipe cannot stand in a record field, and byte 166 stands
// for a backslash), "'" becomes '"'.
QChar AuftragsTextZeichen(QChar c);

// A change of the order text on the data page opens that order for editing
// (edit mode 11) unless it is being edited already or no order is shown; the
// editors then hold the order's text as stored now. false when the edit was
// refused: the change is not to be made.
bool AuftragsTextBearbeiten(TForm1& f);

// Enter in an order text editor: the working record before the change becomes
// an undo step, field 20 takes the editor's whole text, and the record goes
// into the data grids (edit mode 11).
void frm1_rtf2_AuftragEintragen(TForm1& f);

// Connects the key handling to both order text editors (once).
void AuftragsTextTastenVerbinden(TForm1& f);

}  // namespace kortavel
