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
// "|" -> byte 166, byte 8 removed, LF -> byte 143, CR -> byte 144, byte 133 ->
// "..."; Feldwert keeps line breaks and byte 133 (field entry). Everything else,
// apostrophes and typed "\r" / "\n" included, stays as typed.
enum class Bereinigung { Auftragstext, Feldwert };
QString WertBereinigen(const QString& text, Bereinigung art = Bereinigung::Auftragstext);
// An order text's stored form where only what the user typed is cleaned, at any
// number of places: what `text` has in common with `vorher` (the text as shown, in
// the same line breaks) keeps every character (a no-break space, a backspace, "…"),
// its line breaks as bytes 143/144 and a "|" as byte 166. With the stored text
// `gespeichert` (which `vorher` shows) those parts are its own characters, its line
// breaks as it stores them (a CR or an LF alone stays one) and its stamps' names in
// their stored form, which a name's "&#N;" keeps only inside a stamp's name. With
// `namen`, the name of a stamp the edit typed, changed or put together goes in whole
// as `namen` writes it (the stored form of a name as shown).
QString TextGetipptBereinigen(const QString& text, const QString& vorher, const QString& gespeichert = QString(),
                              const std::function<QString(const QString&)>& namen = {});

}  // namespace kortavel
