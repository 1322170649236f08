#pragma once
// Characters an order cannot keep: a value holding characters the connection's
// code page (Windows-1252) lacks is written in UTF-8, and the server stores it
// where the column's character set holds them. A save names first what a
// column cannot hold, so the user can put something else in its place.

#include <QString>

namespace kortavel {

class TForm1;

// One line per field of `record` whose column cannot hold some of its
// characters, into `zeilen`: "- 'title': Ł (U+0141)"; the title is field n of
// zTAuftrag, or "Feld n" when that is empty; "" when every value can be stored.
// false when the table could not be asked (`fehler`).
bool NichtSpeicherbareZeichen(TForm1& f, const QString& record, QString& zeilen, QString* fehler = nullptr);
// One such line for field `n` and its characters `fremd`.
QString ZeichenZeile(int n, const QString& fremd, const QString& titel);

// The box of a save that stopped for those characters (`zeilen` as above).
void NichtSpeicherbarMelden(const QString& zeilen);

// A table converted to another character set may hold characters the code page
// lacks; each reads as '?' here, and an input that kept such a '?' could not be
// told from one the user typed. The inputs show such a value with its stored
// characters: a kept one is named when the save refuses it (as above), and every
// '?' is one typed.
// Field `feldNr` of the order as loaded with every character the table stores,
// where `wert` (the value to show) is that field and holds characters this
// connection reads as '?'; "" otherwise (nothing lost, a new order, no database).
// A copy takes them from its original's values read when the copy began (zAnzeigeGanz).
QString MitAllenZeichen(TForm1& f, int feldNr, const QString& wert);

// The values of the order `record` shows that the connection reads with '?' are
// read with every stored character for the order grids (zAnzeigeGanz); nothing
// is read for a record without a '?'.
void AnzeigeWerteLesen(TForm1& f, const QString& record);
// `record` as the order grids show it: each value still as read that the table
// stores with more characters shows them.
QString AnzeigeRecord(const TForm1& f, const QString& record);
// `record` with the values of `ganz` (field number, whole value) in place of
// those still as the connection read them.
QString RecordMitGanzenWerten(const QString& record, const QList<QPair<int, QString>>& ganz);

}  // namespace kortavel
