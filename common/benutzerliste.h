#pragma once
// The user list shared by both programs: the user record, its password field,
// the stored lines and the users file.
//
// User record: "|" name "|" password "|" rights "|" stored "|" last log-in "|".
// The password field holds a salted slow hash (libsodium's argon2id string);
// a plain password left by an older version is accepted once and then stored
// as a hash. Every line of the file is scrambled with Codierer; a line that
// begins with "|" is plain. A change of the file always re-reads it under a
// lock, changes the records by name and replaces the file in one step, so two
// workstations storing at the same time lose neither change.

#include <QString>
#include <QStringList>
#include <functional>

namespace common {

inline constexpr int kPasswortMin = 4;
inline constexpr int kPasswortMax = 15;
inline constexpr int kRechteLaenge = 100;

// Fields of a record (trimmed).
QString BenutzerName(const QString& record);
QString BenutzerPasswortFeld(const QString& record);
QString BenutzerRechte(const QString& record);
// "|" name "|" password "|" rights "|" stamp "||": the form the users page stores.
QString BenutzerRecord(const QString& name, const QString& passwortFeld, const QString& rechte,
                       const QString& stempel);
// Right 1 (position 1 of the rights string) makes a user an administrator in both programs;
// a record with a blank name is no user.
bool IstAdministrator(const QString& record);
int AdministratorAnzahl(const QStringList& records);

// A plain record from a stored line or list entry (unscrambled unless it starts with "|").
QString RecordKlar(const QString& zeile);
// The stored form of a record: scrambled unless it is scrambled already.
QString RecordGespeichert(const QString& record);
// The record as debug displays may show it: the password field masked.
QString RecordOhnePasswort(const QString& record);

// Names and passwords may hold neither "|" (the field separator) nor control characters.
bool TextErlaubt(const QString& text);
// A name also holds no character a text editor shows as a line break of its own (line
// and paragraph separator, U+FDD0, U+FDD1): the name stands in the stamps of the order texts.
bool NameErlaubt(const QString& name);

// Salted slow hash of a password; empty when hashing failed (out of memory).
QString PasswortHash(const QString& passwort);
bool IstPasswortHash(const QString& feld);
// Does `eingabe` match the stored password field (hash, or a plain password of an older version)?
bool PasswortPasst(const QString& feld, const QString& eingabe);
// The stored field should be (re)hashed: a plain password, or a hash of weaker parameters.
bool PasswortNeuHashen(const QString& feld);

// The two users used while no users file exists: "Admin" with every right and
// "Kunde" with every right but the administrator's. Plain records, fields 4 and 5
// empty; the passwords come from the settings and are stored hashed here.
QStringList StandardBenutzer(const QString& adminPasswort, const QString& kundePasswort);

// Record helpers on a plain list, by exact name (upper and lower case distinct); a blank
// name finds no record.
int BenutzerIndex(const QStringList& records, const QString& name);
// Removes the first record of that name; false when there is none.
bool BenutzerEntfernen(QStringList& records, const QString& name);
// Text order ignoring case, as the list is kept.
void BenutzerSortieren(QStringList& records);

// The users file of one program.
class BenutzerDatei {
public:
    explicit BenutzerDatei(QString pfad) : pfad_(std::move(pfad)) {}
    const QString& Pfad() const { return pfad_; }
    bool Vorhanden() const;

    // Every readable line as a plain record, in file order, records with a blank
    // name included; false (and why) when the file is missing or unreadable. A line
    // that is no readable record (no "|" record once unscrambled) is left out here.
    // Every change of the file keeps unreadable lines and records it did not
    // change byte for byte.
    bool Lesen(QStringList& records, QString* fehler = nullptr) const;

    // Read-modify-write under the file's lock: `aenderung` gets the plain records
    // of the file (empty when it does not exist yet) and returns false to change
    // nothing (its reason in `fehler`). The result is sorted and written
    // scrambled in one step. A read-only file is reported, not made writable.
    bool Aendern(const std::function<bool(QStringList& records, QString* fehler)>& aenderung,
                 QString* fehler = nullptr) const;

    // Writes `records` as they are (sorted, scrambled) under the lock.
    bool Schreiben(const QStringList& records, QString* fehler = nullptr) const;

private:
    QString pfad_;
};

}  // namespace common
