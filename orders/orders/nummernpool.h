#pragma once
// Order numbers: from the clock (12 or 15 digits) or from the number range of
// the workstation's default acceptor. The counters of the ranges live in
// Mitarbeiterpools.ini in the configuration folder, shared by all workstations;
// a counter is read, increased and written under an exclusive file lock, so two
// workstations never get the same number.

#include <QString>

#include <functional>

namespace kortavel {

// Section of the counters.
inline const QString kPoolSektion = QStringLiteral("Aktueller_Stand");
// File name in the configuration folder.
inline const QString kPoolDatei = QStringLiteral("Mitarbeiterpools.ini");

// A whole number in the 32-bit signed range, 0 for anything else (blanks around allowed).
qint32 PoolZahl(const QString& text);

// The number range of an employee record: fields 23 ("AuftragNr. von") and 24
// ("AuftragNr. bis"), the smaller first; a range starting at 0 starts at 1.
struct PoolBereich {
    qint32 von = 0;
    qint32 bis = 0;
    bool vorhanden() const { return von != 0 || bis != 0; }
};
PoolBereich PoolBereichAus(const QString& mitarbeiterRecord);

// Key of an employee in the pool file: the trimmed name with "," removed and
// blanks become "_"; so do "=", "[", "]", ";" and control characters, which a
// key line cannot hold.
QString PoolSchluessel(const QString& name);

// A pool number as the order number: 15 digits, zero-padded.
QString PoolNummerText(qint64 nummer);

// The stored counter of a key, `vorgabe` when the file or the key is missing or unreadable.
qint64 PoolStandLesen(const QString& datei, const QString& schluessel, qint64 vorgabe);

// One draw from a pool, done while holding the file lock.
struct PoolZug {
    enum Ergebnis { Vergeben, Erschoepft, Fehler };
    Ergebnis ergebnis = Fehler;
    qint64 stand = 0;   // the counter as read under the lock (none yet: one below the range start)
    qint64 nummer = 0;  // the issued number (Vergeben)
    QString fehler;     // why the file could not be locked or written (Fehler)
};
// Reads the counter of `schluessel`, takes the next number of the range and
// writes it back (temporary file renamed into place). An exhausted range
// leaves the file untouched.
PoolZug PoolNummerZiehen(const QString& datei, const QString& schluessel, PoolBereich bereich);

// The employee record of a name from the program-wide employee list (the
// start-up installs it, mitarbeitertabelle.h); without one every name is unknown.
void setMitarbeiterSuche(std::function<QString(const QString& name)> suche);
QString MitarbeiterSuchen(const QString& name);

// What the number of a new order depends on (main-window settings).
struct NummerVorgaben {
    bool nrPool = false;   // oNrPool
    bool nrLang = true;    // oNrLang
    bool debug = false;    // oDebug
    QString vorgabe;       // zVorgabe; field 1 names the pool employee
    QString konfigPfad;    // zKonfigPfad, ending with the separator
};

// The number of a new order. Tells the user when the pool employee has no range
// or the range is used up, and then falls back to the clock. Throws
// std::runtime_error when the pool file cannot be locked or written.
QString AuftragNummerNeu(const NummerVorgaben& v);

// The number of a copied order: always from the clock.
QString AuftragNummerKopie(bool nrLang);

}  // namespace kortavel
