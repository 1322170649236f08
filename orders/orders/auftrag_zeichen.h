#pragma once
// Characters an order's table cannot keep: the connection carries every
// character, and a column stores those its character set holds (a latin1
// column Windows-1252's). A save names first what a column cannot hold, so the
// user can put something else in its place; the strict session would refuse
// the write less readably.

#include <QString>

namespace vcl {
class TRichEdit;
}

namespace kortavel {

class TForm1;

// One line per field of `record` whose column cannot hold some of its
// characters, into `zeilen`: "- 'title': Ł (U+0141)"; the title is field n of
// zTAuftrag, or "Feld n" when that is empty; "" when every value can be stored.
// false when the table could not be asked (`fehler`). Only the values the user
// changed are judged: the fields that `record` holds as the order was read
// (`basis`: a copy's original, the stored row of an edit) are not written from here.
bool NichtSpeicherbareZeichen(TForm1& f, const QString& record, QString& zeilen, QString* fehler = nullptr,
                              const QString& basis = QString());
// One such line for field `n` and its characters `fremd`.
QString ZeichenZeile(int n, const QString& fremd, const QString& titel);

// A text the program itself writes into field `n` of an order, naming the user or the
// workstation (the user's stamp in the order text, the sender, the end of an order):
// as it is where the field's column holds it, else in its common::NamensForm
// ("&#N;" for each character the column lacks), so that a save never stops for a
// name nobody typed. The form also when the table cannot be asked, and for a text
// that would be shown as another (a typed "&#321;").
QString NamenFuerFeld(TForm1& f, int n, const QString& text);

// A field's value as shown and written out: the sender and the order end, which the
// program writes through NamenFuerFeld, with their names as typed, and the order text
// with its stamps' names so (StempelGezeigt); every other value as stored.
QString FeldGezeigt(int n, const QString& wert);
// A record with those fields as FeldGezeigt gives them.
QString RecordGezeigt(const QString& record);

// The text of an order editor as field 20 stores it: what the editor holds of the
// text as last shown keeps its stored bytes, what was typed is cleaned, and the
// characters typed into a stamp's name, and the program's own stamps, go in as
// NamenFuerFeld writes them.
// `gespeichert`: the value as the table stores it, when it was read (a record
// cannot tell a stored "\" from byte 166, nor hold a "|"); else the shown record's.
// The result is the column's value: common::WertImRecord gives its record form.
QString AuftragsTextFuerFeld(TForm1& f, const vcl::TRichEdit* rtf, const QString& gespeichert = QString());

// The box of a save that stopped for those characters (`zeilen` as above).
void NichtSpeicherbarMelden(const QString& zeilen);

}  // namespace kortavel
