#pragma once
// Characters an order cannot keep: the connection stores text in Windows-1252,
// where a character the code page lacks would silently become '?'. A save
// names them first, so the user can put something else in their place.

#include <QString>

namespace kortavel {

// One line per field of `record` whose value holds such characters:
// "- 'title': → (U+2192)"; the title is field n of `titel` (zTAuftrag), or
// "Feld n" when that is empty. "" when every value can be stored.
QString NichtSpeicherbareZeichen(const QString& record, const QString& titel);
// One such line for field `n` and its characters `fremd`.
QString ZeichenZeile(int n, const QString& fremd, const QString& titel);

// The box of a save that stopped for those characters (`zeilen` as above).
void NichtSpeicherbarMelden(const QString& zeilen);

}  // namespace kortavel
