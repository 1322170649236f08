#pragma once
// Characters an order cannot keep: the connection stores text in Windows-1252,
// where a character the code page lacks would silently become '?'. A save
// names them first, so the user can put something else in their place.

#include <QString>

namespace kortavel {

class TForm1;

// One line per field of `record` whose value holds such characters:
// "- 'title': → (U+2192)"; the title is field n of `titel` (zTAuftrag), or
// "Feld n" when that is empty. "" when every value can be stored.
QString NichtSpeicherbareZeichen(const QString& record, const QString& titel);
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
QString MitAllenZeichen(TForm1& f, int feldNr, const QString& wert);

}  // namespace kortavel
