#pragma once
// The row of an order in `auftraege` as a save writes it. A first save inserts
// only; a later save updates only while the lock is free or ours (this user on
// this computer), so a row that another workstation holds is never written.
// Both are single statements in autocommit judged by their affected rows; a
// statement that a deadlock or the cluster rolled back is tried again
// (common/db_wiederholen.h).
//
// A later save also writes only over the row as it was read when the edit
// began (its stand: the server's fingerprint of every column but the lock), so
// a change stored meanwhile elsewhere is never overwritten unseen. A write
// whose answer was lost with the connection is checked against the table
// before anybody is told or it is sent again: one order, one row.

#include <QList>
#include <QPair>
#include <QString>

#include "orders/orders/auftragssperre.h"

namespace kortavel {

struct ZeilenErgebnis {
    enum Art {
        Geschrieben,     // one row inserted or updated
        NummerVergeben,  // insert: the number is taken (or the cluster refused the row): take a fresh one
        Belegt,          // update: another lock stands (`sperre`); nothing written
        KeineZeile,      // update: the order has no row
        Geaendert,       // update: the row changed since it was read (`absender` stored it); nothing written
        Ungewiss,        // the answer was lost and the table could not be asked whether the row was written
        Fehler,          // no connection or a failed statement (`fehler`, `fehlerNummer`)
    };
    Art art = Fehler;
    QString sperre;
    QString absender;
    QString fehler;
    unsigned fehlerNummer = 0;
    bool eigen = false;  // the program refused the record itself (`fehler` names the fields); nothing was sent
    QString maske;  // the statement
    QString historie;  // update: the history entry as appended
};

// What a later save writes besides the lock: the fields the user or the save
// itself changed, while every other column stays as stored, byte for byte; and
// the entry appended to the stored history on the server (the stored history is
// never sent back).
struct Aenderung {
    QList<int> felder;        // field numbers written
    QString historieEintrag;  // "" appends nothing
    int historieMax = 0;      // the history's maximum number of entries (0 counts as 3)
};

// Values with every character the table stores: field number and the whole value.
using GanzeWerte = QList<QPair<int, QString>>;

// Inserts the order record as a new row; never touches an existing one. The
// fields of `ganz` take those values, as the table stores them (a copy's values
// taken from its original, blanks at the ends and all), instead of the record's.
// With the number of that original (`quelle`) the row is built on the server from
// the original's stored row: the fields of `ganz` but the history are its bytes,
// whatever the column's type and character set (a BLOB, a column in another
// character set); the values of `ganz` serve only when that row has gone.
// `text`, where given, is the order text as its column takes it (every "\\", "|" and
// byte 166 as it stands, which the record's field cannot carry); it goes in instead
// of field 20 of the record, which holds its record form (common::WertImRecord).
ZeilenErgebnis AuftragZeileEinfuegen(const SperrOrt& ort, const QString& record, const GanzeWerte& ganz = {},
                                     const QString& quelle = QString(), const QString& text = QString());

// Updates the row of the record's number while its lock is free or ours and,
// with a `stand`, while the row is still as it was read then. Our edit lock is
// emptied in the same statement; our permanent protection stays. With an
// `aenderung` only its fields are written and its entry is appended to the
// history; without one every field is written. `text` as above.
ZeilenErgebnis AuftragZeileAendern(const SperrOrt& ort, const QString& record, const QString& benutzer,
                                   const QString& computer, const QString& stand = QString(),
                                   const Aenderung* aenderung = nullptr, const QString& text = QString());

// An order's row as stored now: its record (in the loader's form) and stand.
struct ZeilenStand {
    bool gelesen = false;  // false: the read failed (`fehler`)
    bool vorhanden = false;
    QString record;
    QString stand;
    QString fehler;
};
ZeilenStand AuftragStandLesen(const SperrOrt& ort, const QString& nummer);

// Whether the row of the record's number holds the record as a write sent it
// (the lock aside; with an `aenderung` its fields, and a history ending in its
// entry): Ja with the row's `stand`, Nein, or Unbekannt when the table cannot be
// asked (`fehler`). `text`: the order text as the write sent it, as above.
enum class SchreibBefund { Ja, Nein, Unbekannt };
SchreibBefund AuftragZeileGeschrieben(const SperrOrt& ort, const QString& record, QString* stand = nullptr,
                                     QString* fehler = nullptr, const Aenderung* aenderung = nullptr,
                                     const QString& text = QString());

// Every value of order `nummer` as the table stores it, byte for byte in its
// character set (blanks at the ends, byte 166 and "|" as stored): what a copy
// takes of the fields the user leaves as they are. A NULL is the null text (and
// stays NULL in a copy), the lock is left out; `gelesen` false when the row cannot be read.
// With `nurFeld`, that field's value alone.
GanzeWerte GespeicherteWerte(const SperrOrt& ort, const QString& nummer, bool* gelesen = nullptr, int nurFeld = 0);

// The connection carries every character; a column stores those its character
// set holds. The characters of the record's values that their own columns cannot hold (their
// character set lacks them): field number and characters, each once. false
// when the table could not be asked (`fehler`).
bool NichtFassbareZeichen(const SperrOrt& ort, const QString& record, QList<QPair<int, QString>>& fremd,
                          QString* fehler = nullptr);

// The record `eingabe` (`basis`, the record shown, with the user's input) moved
// onto the record stored now: the fields the input changed keep it, every other
// field takes the stored value; the lock field stays as in `eingabe`.
QString AufGespeichertenStand(const QString& eingabe, const QString& basis, const QString& gespeichert);
// Whether the stored record differs from `eingabe` in a field the input did not
// change: a save stored meanwhile elsewhere. The lock, the read flag and the
// stamps a save writes for itself (their form differs between written and read)
// are left aside; every save writes its sender anew.
bool AnderswoGeaendert(const QString& eingabe, const QString& basis, const QString& gespeichert);
// The fields the input changed that were changed elsewhere too, to another value
// than the input's (the same fields left aside as above): the user's value would
// be written over the other one.
QList<int> BeidseitsGeaendert(const QString& eingabe, const QString& basis, const QString& gespeichert);

}  // namespace kortavel
