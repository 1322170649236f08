#pragma once
// The monthly report files: one plain-text file per report category and month
// in the reports folder, appended to one line at a time.

#include <QString>

namespace kortavel {

// Path of this month's file of category 1..7 ("yyyy-mm  Bericht_1_Allgemein.txt"
// in zBerichtePfad); the empty text for any other category.
QString BerichtDatei(int kategorie);

// Type 3 (and 30) appends one line: stamp, "User: ", the user name, three blanks
// and the text (category 1 adds the version); nothing is written in laptop
// mode (false). Types 1 and 2 open the folder or the month's file. Any other
// type does nothing and returns true. Failure: message box and false; the box starts
// with `erledigt`, what the logged step did (an order saved), so the user knows that
// only the report line is missing. A file in Windows-1252 holds '?' for a character it
// lacks: a Journal line names it and `auftrag`.
bool BerichtFunktionen(int typ, int kategorie, const QString& text, const QString& auftrag = QString(),
                       const QString& erledigt = QString());

// A box after a step that is done (an order stored): `erledigt` first, then what is
// missing (`fehlt`, e.g. "die externe Datenübergabe") and why. Only `grund` without `erledigt`.
QString ErledigtUndFehlt(const QString& erledigt, const QString& fehlt, const QString& grund);
// What a box after the save of order `nummer` begins with.
QString AuftragGespeichert(const QString& nummer);

}  // namespace kortavel
