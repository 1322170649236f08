#pragma once
// The row of an order in `auftraege` as a save writes it. A first save inserts
// only; a later save updates only while the lock is free or ours (this user on
// this computer), so a row that another workstation holds is never written.
// Both are single statements in autocommit judged by their affected rows; a
// statement that a deadlock or the cluster rolled back is tried again
// (common/db_wiederholen.h).

#include <QString>

#include "orders/orders/auftragssperre.h"

namespace kortavel {

struct ZeilenErgebnis {
    enum Art {
        Geschrieben,     // one row inserted or updated
        NummerVergeben,  // insert: the number is taken (or the cluster refused the row): take a fresh one
        Belegt,          // update: another lock stands (`sperre`); nothing written
        KeineZeile,      // update: the order has no row
        Fehler,          // no connection or a failed statement (`fehler`, `fehlerNummer`)
    };
    Art art = Fehler;
    QString sperre;
    QString fehler;
    unsigned fehlerNummer = 0;
    QString maske;  // the statement
};

// Inserts the order record as a new row; never touches an existing one.
ZeilenErgebnis AuftragZeileEinfuegen(const SperrOrt& ort, const QString& record);

// Updates the row of the record's number while its lock is free or ours. Our
// edit lock is emptied in the same statement; our permanent protection stays.
ZeilenErgebnis AuftragZeileAendern(const SperrOrt& ort, const QString& record, const QString& benutzer,
                                   const QString& computer);

}  // namespace kortavel
