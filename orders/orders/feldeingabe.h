#pragma once
// The field entry panel of the page "Daten": the rules that take a typed or
// chosen value into the working record and filter keys by the field's input mask.

#include <QChar>
#include <QString>
#include <QStringList>

namespace kortavel {

// The input masks by number: "0 Keine Einschränkung" ... "10 Nur Auswahl (Keine Eingabe)".
QStringList EingabeMasken();
// The mask number at the start of a mask entry ("4 Nur Grossbuchstaben" -> 4); 0 when none.
int MaskeVonHinweis(const QString& eintrag);

// The key as the mask lets it through: changed in case for masks 4 to 7, a null
// character when refused. "|" becomes byte 166 first (the stored form of a pipe
// field); control characters and the blank always pass.
QChar FeldTasteFiltern(int maske, QChar taste);

// A panel value as a pipe field: "|" becomes byte 166 and backspaces go;
// apostrophes and typed "\r" / "\n" texts stay as typed; line breaks (a paste)
// become blanks, a one-line field holding one line.
QString FeldWertBereinigen(const QString& text);

// Priority that a status sets (first of "Erled", "In Ar", ... contained, case-sensitive);
// the present priority when none matches.
QString PrioVonStatus(const QString& status, const QString& prio);

// A time effort: a value with "+" adds to the present value (minutes by stamp
// code 61, written back with code 65); any other value replaces it.
QString DauerEintragen(const QString& vorher, const QString& eingabe);

// The working record after taking `text` into field `feld`, with the status and
// duration rules of the panel (the priority follows a changed status).
QString FeldWertUebernehmen(const QString& record, int feld, const QString& text, bool prioNachStatus);

}  // namespace kortavel
