#include "common/db_wiederholen.h"

#include "platform/db.h"

#include <QHash>
#include <QMutex>
#include <QThread>

namespace common::db {

Ausfuehrung AusfuehrenWiederholt(vcl::TSQLConnection* bank, const QString& sql) {
    Ausfuehrung a;
    if (!bank || !bank->Connected()) {
        a.fehler = QStringLiteral("Keine Datenbankverbindung");
        return a;
    }
    for (;;) {
        ++a.versuche;
        qint64 zeilen = -1;
        if (bank->Execute(sql, &zeilen)) {
            a.ok = true;
            a.zeilen = zeilen;
            a.fehlerNummer = 0;
            a.fehler.clear();
            return a;
        }
        a.fehlerNummer = bank->LastErrorNumber();
        a.fehler = bank->LastError();
        if (a.fehlerNummer != kDeadlock || a.versuche > kWiederholungen || !bank->Connected()) return a;
        // the other write is being committed: give it a moment
        QThread::msleep(unsigned(5 * a.versuche));
    }
}

void KausalLesen(vcl::TSQLConnection* bank) {
    if (!bank || !bank->Connected()) return;
    // per connection object: the server session it was set for (a reconnect is a new session)
    static QMutex mutex;
    static QHash<const vcl::TSQLConnection*, unsigned long> erledigt;
    const unsigned long sitzung = bank->ThreadId();
    {
        QMutexLocker lock(&mutex);
        if (erledigt.value(bank, 0) == sitzung) return;
    }
    // fails on servers without the variable; that is remembered as done too
    bank->Execute(QStringLiteral("SET SESSION wsrep_sync_wait=1"));
    QMutexLocker lock(&mutex);
    erledigt.insert(bank, sitzung);
}

}  // namespace common::db
