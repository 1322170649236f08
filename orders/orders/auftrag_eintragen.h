#pragma once
// Saving one edited order: checks, questions, completing the record, one write
// of the row of `auftraege`, then transfer, e-mail, report line and Journal line.
//
// Sound forms of this save: the first save of a new or copied order only
// inserts (a number taken meanwhile is replaced by a fresh one, and the user is
// told); a later save updates only while the lock is free or ours (this user
// on this computer), and an order the table does not hold is inserted; a
// failed write is always told, ends the save with 0 and nothing after it
// claims the order was stored.
#include <QString>


namespace vcl {
class TStringGrid;
}

namespace kortavel {

// The lines of the mandatory-field check, "" when every field is there.
// `titel17` is the title of field 17 (barcode) from zTAuftrag.
QString PflichtfelderMeldung(const QString& record, bool pflichtG, bool pflichtBC, const QString& titel17);

// Leading and trailing blanks and carriage returns (byte 144) of a stored order
// text removed; a line feed (byte 143) ends the removal on its side. With the text
// as it was stored (`gespeichert`), an edge it had already stays: nobody typed it.
QString TextRaenderKuerzen(const QString& text, const QString& gespeichert = QString());

// The recipients of the order e-mail: those of the employees ("|" alone when
// none) followed by every entry of field 23 (separated by "," or "|") holding an "@".
QString MailEmpfaengerMit(const QString& mitarbeiterEmpfaenger, const QString& mailadressen);

// A new order before it is edited: it locks no row, but its number must not
// belong to a stored order. A taken number is replaced in `record` by a fresh
// one and the user told. false when the table cannot be read (the box says
// that the number could not be checked); the new order is then not begun.
bool NeueAuftragsnummerPruefen(QString& record);

// Stores the edited order (mode p2 0). `record` empty: the record of
// frm1_grd2_Auftrag. 1 when the row was written, 0 when refused or failed; the
// edited record then stays as it was. p1, p3, `text` and `liste` are not used.
int AuftragEintragen(int p1, int p2, int p3, const QString& record, const QString& text, vcl::TStringGrid* liste);

}  // namespace kortavel
