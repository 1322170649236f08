#include "common/db_wiederholen.h"

#include "platform/db.h"

#include <QThread>

namespace common::db {

namespace {

// What a failed try left: the error of its statement, before anything ran after it.
struct VersuchsFehler {
    unsigned nummer = 0;
    QString text;
    bool verloren = false;  // a lost connection
    bool neu = false;       // and it was opened again
    bool ungewiss = false;  // it failed where it may have been stored
};

VersuchsFehler Festhalten(const vcl::TSQLConnection* bank, bool ungewiss) {
    return {bank->LastErrorNumber(), bank->LastError(), bank->LastErrorConnectionLost(), bank->Reconnected(), ungewiss};
}

// One try; false with `fehl` filled.
bool SchreibVersuch(vcl::TSQLConnection* bank, const QString& sql, bool eigeneTransaktion, qint64& zeilen, VersuchsFehler& fehl) {
    if (!eigeneTransaktion) {
        if (bank->Execute(sql, &zeilen)) return true;
        fehl = Festhalten(bank, bank->LastOutcomeUnknown());
        return false;
    }
    if (!bank->StartTransaction()) {
        fehl = Festhalten(bank, false);
        bank->Rollback();
        return false;
    }
    // stored only by the COMMIT: a statement that failed, its answer lost included, left nothing
    if (!bank->Execute(sql, &zeilen)) {
        fehl = Festhalten(bank, false);
        bank->Rollback();
        return false;
    }
    if (bank->Commit()) return true;
    fehl = Festhalten(bank, bank->LastOutcomeUnknown());
    bank->Rollback();
    return false;
}

}  // namespace

Ausfuehrung AusfuehrenWiederholt(vcl::TSQLConnection* bank, const QString& sql, bool wiederholbar,
                                 bool eigeneTransaktion) {
    Ausfuehrung a;
    if (!bank || !bank->Connected()) {
        a.fehler = QStringLiteral("Keine Datenbankverbindung");
        return a;
    }
    bool nachVerlust = false;
    for (;;) {
        ++a.versuche;
        qint64 zeilen = -1;
        VersuchsFehler fehl;
        if (SchreibVersuch(bank, sql, eigeneTransaktion, zeilen, fehl)) {
            a.ok = true;
            a.zeilen = zeilen;
            a.fehlerNummer = 0;
            a.fehler.clear();
            return a;
        }
        a.fehlerNummer = fehl.nummer;
        a.fehler = fehl.text;
        a.ungewiss = a.ungewiss || fehl.ungewiss;
        if (wiederholbar && !nachVerlust && fehl.verloren && fehl.neu) {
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
