#pragma once
// Connection profiles: the access data of the connection page as a text file
// of ten lines (kind, host, database, login prompt, compression, connect at
// start, encryption, user, scrambled password, identifier quote), written in
// Windows-1252 without a mark as older versions wrote it, or in UTF-8 after a
// byte-order mark where a character needs it; a file without the mark is Windows-1252.

#include <QString>
#include <QStringList>

namespace pelsamo {

struct Profil {
    QString datenbank, host, database;
    bool login = false, compress = false, start = true, encrypted = false;
    QString benutzer, passwort, hochkomma;
};

// The ten lines of a profile; the password is scrambled with the profile offset.
QStringList ProfilZeilen(const Profil& p);

// Reads the lines of a profile file. Every line is checked before anything is
// taken: fewer than ten lines, a flag line that is no flag (a whole number or
// "True"/"False"), a line with control characters or over 255 characters, or a
// password that cannot be restored refuse the profile as a whole (false,
// `fehler` says why). Lines after the tenth are ignored.
bool ProfilLesen(const QStringList& zeilen, Profil& p, QString* fehler);

// The profile file named after " -profile=": only its file name counts (no
// folders), without quotes and surrounding blanks; empty when nothing is left.
QString ProfilDateiName(const QString& name);

}  // namespace pelsamo
