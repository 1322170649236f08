#pragma once
// The status vocabulary of orders and value cleaning. An order stores its
// status as text (field 4); the status code is the index in TForm1::lzStatus,
// 1 "Erledigt" ... 8 "Gesperrt", 0 being the header row.

#include <QString>
#include <QStringList>

#include <functional>

namespace kortavel {

// Modes of StatusTexte.
inline constexpr int kStatusPosition = 1;       // text -> position 0..7 (code - 1), -1 when none matches
inline constexpr int kStatusHintergrund = 2;    // text -> background colour, 0 when none matches
inline constexpr int kStatusSchriftfarbe = 3;   // text -> text colour (black/white), -1 when none matches
inline constexpr int kStatusFarbeVonCode = 4;   // index 1..8 -> background colour, 0 otherwise

inline constexpr int kStatusAnzahl = 8;

// A text matches the first status whose key (its first eight letters, whole
// "Offen" and "Wartet") it contains, case-sensitive. Any other mode: -1.
// Colours are 0x00BBGGRR values. Failure: message box, -1.
int StatusTexte(int modus, int index, const QString& status);

// The status list, index = status code: "Kopfzeile", "Erledigt", ... "Gesperrt".
QStringList StatusListe();

// Value cleaning: the stored form of a free text as a pipe field. Auftragstext:
// "|" and "\" -> byte 166, byte 8 removed, LF -> byte 143, CR -> byte 144, byte
// 133 -> "..."; Feldwert keeps line breaks, "\" and byte 133 (field entry).
// Everything else, apostrophes and typed "\r" / "\n" included, stays as typed.
enum class Bereinigung { Auftragstext, Feldwert };
QString WertBereinigen(const QString& text, Bereinigung art = Bereinigung::Auftragstext);
// An order text's stored value from its form in a record (common::WertImRecord):
// byte 166 a "|" again, a "\" byte 166 (the record does not tell it from a stored "\").
QString TextAusRecord(const QString& wert);
// An order text's stored form where only what the user typed is cleaned, at any
// number of places: what `text` has in common with `vorher` (the text as shown, in
// the same line breaks) keeps every stored character, wherever it stands now (a
// stamp's "&#N;" too, also where an edit broke its stamp); what was typed is
// cleaned as WertBereinigen does. `gespeichert` is the stored value that `vorher`
// shows (its byte 166 as "\", its "|" as byte 166, its line breaks as CR LF, its
// stamps' names as typed); without it, or when `vorher` does not show it, the
// parts in common keep the shown characters with the stored format's marks. With
// `namen`, the characters typed into a stamp's name go in as `namen` writes them.
QString TextGetipptBereinigen(const QString& text, const QString& vorher, const QString& gespeichert = QString(),
                              const std::function<QString(const QString&)>& namen = {});

}  // namespace kortavel
