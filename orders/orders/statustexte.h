#pragma once
// The status vocabulary of orders. An order stores its status as text (field 4);
// the status code is the index in TForm1::lzStatus, 1 "Erledigt" ... 8 "Gesperrt",
// 0 being the header row.

#include <QString>
#include <QStringList>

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

}  // namespace kortavel
