#include "common/db_wiederholen.h"

#include "platform/db.h"

#include <QThread>

namespace common::db {

Ausfuehrung AusfuehrenWiederholt(vcl::TSQLConnection* bank, const QString& sql, bool wiederholbar) {
    Ausfuehrung a;
    if (!bank || !bank->Connected()) {
        a.fehler = QStringLiteral("Keine Datenbankverbindung");
        return a;
    }
    bool nachVerlust = false;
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
        a.ungewiss = a.ungewiss || bank->LastOutcomeUnknown();
        if (wiederholbar && !nachVerlust && bank->LastErrorConnectionLost() && bank->Reconnected()) {
            nachVerlust = true;
            continue;
        }
        if (a.fehlerNummer != kDeadlock || a.versuche > kWiederholungen || !bank->Connected()) return a;
        // the other write is being committed: give it a moment
        QThread::msleep(unsigned(5 * a.versuche));
    }
}

void KausalLesen(vcl::TSQLConnection* bank) {
    if (!bank || !bank->Connected()) return;
    // kept by the connection itself: a reopen after a server restart sets it
    // again before the read that reopened runs (session ids start again there)
    bank->KeepSessionSetting(QStringLiteral("SET SESSION wsrep_sync_wait=1"));
}

}  // namespace common::db
