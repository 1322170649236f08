#pragma once
// The one form of a user or workstation name wherever two places compare it: the
// owner part of an order's edit lock (column 35_SCHUTZ, latin1 in the stock table)
// and the names in the presence file. Characters Windows-1252 holds stay as they
// are, so every name older versions wrote keeps its form and its old locks stay
// ours; every other character is written as "&#N;" (N its code point in decimal),
// which a latin1 column and a Windows-1252 file hold alike, and so is '&' ("&#38;"):
// a name typed as "&#321;ukasz" never takes the form of "Łukasz". (A name holding
// '&' no longer matches a lock an older version wrote for it: taking those as ours
// would take the other name's too.) The form does not depend
// on the table or file it goes to, so a lock written on a latin1 table compares
// equal on a utf8mb4 one. Whoever writes a name there and whoever compares with it
// both take it through NamensForm, never the name as typed.

#include <QString>

namespace common {

QString NamensForm(const QString& name);

// The name as typed, from its form (to show a lock's holder, a sender, a stamp):
// "&#N;" only where N is a character that NamensForm writes so; any other text stays
// as it is, so a text holding no form reads as itself.
QString NameAusForm(const QString& form);

}  // namespace common
