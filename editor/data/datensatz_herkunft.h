#pragma once
// Where the rows of the records page come from. The record dialog writes into
// that table only, and only when every shown column is a stored column of one
// use of one table of the connected database.

#include "platform/db.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pelsamo {

struct DatensatzHerkunft {
    QString tabelle;      // the one table; empty when there is none
    QStringList spalten;  // per shown column, its name in that table
    QString grund;        // why there is no one table
    // per shown column, as the server described it (kind, NOT NULL, auto-increment)
    std::vector<vcl::TFieldInfo> felder;
    // the columns of `tabelle` the server computes (generated columns): shown, never written
    QStringList berechnet;
    // the rows are of one table but can only be read (earlier versions of its rows); `grund` says why
    bool nurLesen = false;

    // Whether shown column `i` is one the server computes.
    bool Berechnet(qsizetype i) const {
        return i >= 0 && i < spalten.size() && berechnet.contains(spalten[i], Qt::CaseInsensitive);
    }
};

// The origin of a result with the columns `felder`, read in database `datenbank`
// over `c` (asked whether a name is a view there, and which columns of the
// table it computes) by the statement `sql`. A statement reading earlier
// versions of a system-versioned table (FOR SYSTEM_TIME) gives rows that can
// only be read: a write found by their key would hit the current row.
DatensatzHerkunft HerkunftErmitteln(const std::vector<vcl::TFieldInfo>& felder, const QString& datenbank,
                                    vcl::TSQLConnection* c = nullptr, const QString& sql = QString());

// The refusal of a write into rows of origin `h` that has no one table to write
// to: "Die angezeigten Datensätze ... : <grund>".
QString HerkunftAbgelehnt(const DatensatzHerkunft& h);

// The tables a result's columns come from, as the user reads them: the one
// table, else each table once in the order of the columns ("keine" for
// computed columns only).
QString HerkunftTabellen(const DatensatzHerkunft& h);

}  // namespace pelsamo
