#pragma once
// Scrambling of short stored texts (user records, stored passwords, a few
// settings values): a reversible byte shift of the Windows-1252 bytes with a
// small offset. Not encryption; it only keeps the texts from being readable
// at a glance. Passwords of the login are protected separately by hashing.
// A text holding a character Windows-1252 lacks is scrambled as a marker byte
// and its UTF-8 bytes instead, so it keeps every character; any other text is
// scrambled exactly as older versions did, and their values read as before.

#include <QString>

namespace common {

// Types of Codierer.
inline constexpr int kEntschluesseln = 1;  // unscramble
inline constexpr int kVerschluesseln = 2;  // scramble

// Fixed offsets, one per stored value. Writer and reader of a value use the
// same one; both programs use the same one for a value they share. Kept small
// (steps up to 9) so that ordinary text never scrambles into a line break.
//
// kunde.ini [ProgStart] Zugriff, the start-up access value (order program).
inline constexpr int kOffsetZugriff = 1;
// kunde.ini [Auftrag] Vorgabe (order program).
inline constexpr int kOffsetVorgabe = 2;
// Lines of the users file (benutzer.ini / benutzer_db.ini) and the current
// user record [Benutzer] Aktuell of both programs' settings files: the user
// list load unscrambles a stored Aktuell with the user-list offset, so these
// must stay one offset.
inline constexpr int kOffsetBenutzer = 3;
// kunde.ini [Auftrag] Mitarbeiter (order program).
inline constexpr int kOffsetMitarbeiter = 4;
// kunde_pelsamo.ini [Datenbank] Passwort: written by the editor, read by both programs.
inline constexpr int kOffsetPasswort = 5;
// Line 9 (database password) of the editor's connection profile files.
inline constexpr int kOffsetProfil = 6;
// kunde.ini [Tavrin_Quendra] Passwort, the device-inventory link (order program).
inline constexpr int kOffsetLinkPasswort = 7;

// Type 2 scrambles `text`, type 1 restores a scrambled text; both with `offset`
// (low 8 bits). Any other type: the empty text. For text Windows-1252 holds the
// result has the length of `text` (up to a U+0000 in it); the scrambled form of
// any text is made of characters Windows-1252 holds. The last argument is not read.
// Failure: message box and "ERROR".
QString Codierer(int typ, int offset, const QString& text, const QString& unbenutzt = QString());

}  // namespace common
