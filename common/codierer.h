#pragma once
// Scrambling of short stored texts (user records, stored passwords, a few
// settings values): a reversible byte shift of the Windows-1252 bytes with a
// small offset; a character the code page lacks stays as it is, so a user name
// such as "Łukasz" comes back whole (its file is then written in UTF-8). Not encryption; it only keeps the texts from being readable
// at a glance. Passwords of the login are protected separately by hashing.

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
// (low 8 bits). Any other type: the empty text. The result always has the
// length of `text` (up to a U+0000 in it). The last argument is not read.
// Failure: message box and "ERROR".
QString Codierer(int typ, int offset, const QString& text, const QString& unbenutzt = QString());

}  // namespace common
