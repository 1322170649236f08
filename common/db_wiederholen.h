#pragma once
// Writes that several workstations race for (an order's lock, its release, the
// save of its row) run as single statements in autocommit (the lock, in a
// transaction of its own, see below). On a Galera cluster
// such a statement can lose certification against a write of another node, and
// on any InnoDB server it can be chosen as a deadlock victim; both report 1213
// and mean "nothing happened, try again". This helper is the one place that
// tries again; the caller judges the outcome by the affected rows as usual.

#include <QString>

namespace vcl {
class TSQLConnection;
}

namespace common::db {

// Deadlock found / certification failed: the statement was rolled back.
inline constexpr unsigned kDeadlock = 1213;
// Duplicate entry for a unique key.
inline constexpr unsigned kDoppelterSchluessel = 1062;

// How many times a rolled-back statement is tried again.
inline constexpr int kWiederholungen = 3;

struct Ausfuehrung {
    bool ok = false;
    qint64 zeilen = -1;        // found rows of an UPDATE, rows of an INSERT/DELETE
    unsigned fehlerNummer = 0;  // of the last try
    QString fehler;             // server text of the last try (never a password)
    int versuche = 0;           // statements sent
    bool ungewiss = false;      // a failed try may have run all the same (its answer was lost)
};

// Runs `sql` once, and again up to kWiederholungen times while it fails with
// 1213. Any other failure (a lost connection included) is given back at once:
// a statement whose fate is unknown is never sent twice, unless it is
// `wiederholbar` (running it twice leaves what running it once does, as the
// conditional lock writes): such a one that met a lost connection the
// connection could open again is sent once more on the new one.
// `eigeneTransaktion`: the statement runs in a transaction of its own, committed
// once its answer came. A connection that closes while it waits (the program
// ended, the server hung) leaves nothing stored, whenever the server gets to it:
// only a COMMIT whose answer was lost leaves its outcome unknown.
Ausfuehrung AusfuehrenWiederholt(vcl::TSQLConnection* bank, const QString& sql, bool wiederholbar = false,
                                 bool eigeneTransaktion = false);

// Reads of a lock holder must see every write the cluster has committed: sets
// wsrep_sync_wait=1 for the connection's session and every session it opens
// later. A server without the variable (no Galera support) is left alone, silently.
void KausalLesen(vcl::TSQLConnection* bank);

}  // namespace common::db
