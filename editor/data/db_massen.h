#pragma once
// Bulk operations on the rows a query result shows: delete them from the
// table they come from, or copy or move them into another table of the same
// columns. The rows are found by a unique key of their table, its values as
// the server gave them (the result's carried values, common/wertweg.h); the
// data itself is copied by the server (INSERT ... SELECT), so values are never
// re-read from their display text. Where both tables are
// transactional every batch runs under a savepoint; a move never deletes a
// source row whose copy failed.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QObject;

namespace pelsamo {

enum class MassenArt { Loeschen = 0, Kopieren = 1, Verschieben = 2 };

struct MassenAuftrag {
    MassenArt art = MassenArt::Loeschen;
    QString quelle;                 // the table the rows come from
    QString ziel;                   // copy and move: the target table
    QStringList spalten;            // per result column, its name in `quelle`
    std::vector<QString> records;   // the rows' records of carried values (empty ones are skipped)
    QObject* log = nullptr;         // status log
    std::function<void(qint64)> fortschritt;  // rows done so far
    int block = 10000;              // rows per statement at most
};

struct MassenErgebnis {
    QString abgelehnt;      // non-empty: nothing ran, and why
    QString schluessel;     // the key column used
    bool transaktion = false;
    qint64 gezaehlt = 0;    // rows written (copy, move) or deleted
    qint64 fehler = 0;      // rows that could not be processed
    QStringList gruende;    // why, one line per failed row (the first kMassenGruende of them)
};

inline constexpr qsizetype kMassenGruende = 100;

// Why the run cannot go (no connection, not every column shown, no key, a key shown
// in more than one of `records`, no fit target), checked before the user is asked;
// empty when it can.
QString MassenAbgelehnt(const MassenAuftrag& a);

MassenErgebnis MassenAusfuehren(const MassenAuftrag& a);

}  // namespace pelsamo
