#include "editor/import/schreiber.h"

#include "platform/db.h"
#include "platform/sqltext.h"

namespace pelsamo::import {

namespace {

// Work names beside the table; a table name has at most 64 characters.
QString stufenName(const QString& tabelle) { return tabelle.left(55) + "__import"; }
QString altName(const QString& tabelle) { return tabelle.left(55) + "__alt"; }

}  // namespace

QString TabellenArt(vcl::TSQLConnection* bank, const QString& tabelle) {
    vcl::TSQLQuery q(bank);
    q.setSQL("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
             vcl::SqlValue(bank, tabelle));
    if (!q.Open() || q.IsEmpty()) return QString();
    return q.Field(0);
}

bool TabelleVorhanden(vcl::TSQLConnection* bank, const QString& tabelle) {
    return !TabellenArt(bank, tabelle).isEmpty();
}

Schreiber::Schreiber(vcl::TSQLConnection* bank) : bank_(bank) {}

Schreiber::~Schreiber() {
    if (aktiv_) Verwerfen();
    flugVerwerfen();
}

bool Schreiber::ausfuehren(const QString& sql) {
    if (bank_->Execute(sql)) return true;
    letzterFehler_ = bank_->LastError();
    return false;
}

bool Schreiber::Beginnen(const QString& tabelle, const QStringList& spalten, bool leeren) {
    tabelle_ = tabelle;
    neu_ = false;
    const QString art = TabellenArt(bank_, tabelle);
    if (art.isEmpty()) {
        letzterFehler_ = "Tabelle " + tabelle + " nicht vorhanden";
        return false;
    }
    transaktion_ = art.compare("InnoDB", Qt::CaseInsensitive) == 0;
    if (transaktion_) {
        ziel_ = tabelle;
        if (!ausfuehren("START TRANSACTION")) return false;
        aktiv_ = true;
        // DELETE, not TRUNCATE: TRUNCATE would end the transaction
        if (leeren && !ausfuehren("DELETE FROM " + vcl::SqlIdent(tabelle))) {
            Verwerfen();
            return false;
        }
    } else {
        ziel_ = stufenName(tabelle);
        ausfuehren("DROP TABLE IF EXISTS " + vcl::SqlIdent(ziel_));
        if (!ausfuehren("CREATE TABLE " + vcl::SqlIdent(ziel_) + " LIKE " + vcl::SqlIdent(tabelle))) return false;
        aktiv_ = true;
        if (!leeren &&
            !ausfuehren("INSERT INTO " + vcl::SqlIdent(ziel_) + " SELECT * FROM " + vcl::SqlIdent(tabelle))) {
            Verwerfen();
            return false;
        }
    }
    QStringList namen;
    for (const QString& s : spalten) namen << vcl::SqlIdent(s);
    kopf_ = "INSERT INTO " + vcl::SqlIdent(ziel_) + " (" + namen.join(',') + ") VALUES ";
    return true;
}

bool Schreiber::BeginnenNeu(const QString& tabelle, const std::function<QString(const QString&)>& anlegen,
                            const QStringList& spalten) {
    tabelle_ = tabelle;
    neu_ = true;
    transaktion_ = false;
    ziel_ = stufenName(tabelle);
    ausfuehren("DROP TABLE IF EXISTS " + vcl::SqlIdent(ziel_));
    if (!ausfuehren(anlegen(ziel_))) return false;
    aktiv_ = true;
    QStringList namen;
    for (const QString& s : spalten) namen << vcl::SqlIdent(s);
    kopf_ = "INSERT INTO " + vcl::SqlIdent(ziel_) + " (" + namen.join(',') + ") VALUES ";
    return true;
}

bool Schreiber::Zeile(const QString& werte, int zeile) {
    if (!aktiv_ || gestoppt_) return false;
    if (grenzen_.isEmpty()) {
        block_.clear();
        block_.reserve(kopf_.size() + kBlockZeichen + (kBlockZeichen >> 3));
        block_ += kopf_;
    } else {
        block_ += u',';
    }
    grenzen_ << block_.size();
    block_ += werte;
    blockZeilen_ << zeile;
    if (block_.size() - kopf_.size() >= kBlockZeichen) return senden();
    return true;
}

qint64 Schreiber::zeilenZahl() {
    vcl::TSQLQuery q(bank_);
    q.setSQL("SELECT COUNT(*) FROM " + vcl::SqlIdent(ziel_));
    if (!q.Open()) return -1;
    return q.Field(0).toLongLong();
}

bool Schreiber::senden() {
    if (!abwarten()) return false;
    if (grenzen_.isEmpty()) return !gestoppt_;
    flug_.sql = std::move(block_);
    flug_.grenzen = std::move(grenzen_);
    flug_.zeilen = std::move(blockZeilen_);
    block_ = QString();
    grenzen_.clear();
    blockZeilen_.clear();
    // a refused statement of a non-transactional table keeps the rows in front of the refused one
    flug_.vorher = transaktion_ ? 0 : zeilenZahl();
    if (!nebenlaeufig) return auswerten(bank_->Execute(flug_.sql));
    flug_.laeuft = true;
    flug_.ergebnis = std::async(std::launch::async, [this] { return bank_->Execute(flug_.sql); });
    return true;
}

bool Schreiber::abwarten() {
    if (!flug_.laeuft) return !gestoppt_;
    flug_.laeuft = false;
    return auswerten(flug_.ergebnis.get());
}

void Schreiber::flugVerwerfen() {
    if (flug_.laeuft) {
        flug_.laeuft = false;
        flug_.ergebnis.wait();
    }
    flug_.sql = QString();
    flug_.grenzen.clear();
    flug_.zeilen.clear();
}

bool Schreiber::auswerten(bool ok) {
    if (ok) {
        geschrieben_ += int(flug_.zeilen.size());
    } else {
        int ab = 0;
        if (!transaktion_) {
            const qint64 nachher = zeilenZahl();
            if (flug_.vorher >= 0 && nachher >= flug_.vorher) ab = int(nachher - flug_.vorher);
            geschrieben_ += ab;
        }
        ok = einzeln(ab);
    }
    flugVerwerfen();
    return ok;
}

bool Schreiber::einzeln(int ab) {
    const QStringView sql(flug_.sql);
    const qsizetype n = flug_.grenzen.size();
    for (qsizetype i = ab; i < n; ++i) {
        const qsizetype von = flug_.grenzen[i], bis = i + 1 < n ? flug_.grenzen[i + 1] - 1 : sql.size();
        if (bank_->Execute(kopf_ + sql.mid(von, bis - von).toString())) {
            ++geschrieben_;
            continue;
        }
        const Fehler f{flug_.zeilen[i], bank_->LastError()};
        fehler_ << f;
        if (beiFehler) beiFehler(f);
        if (stopBeiFehler) {
            gestoppt_ = true;
            return false;
        }
    }
    return true;
}

bool Schreiber::Abschliessen() {
    if (!aktiv_) return false;
    if (!senden() || !abwarten() || gestoppt_) {
        Verwerfen();
        return false;
    }
    if (transaktion_) {
        if (!ausfuehren("COMMIT")) {
            Verwerfen();
            return false;
        }
        aktiv_ = false;
        return true;
    }
    const QString t = vcl::SqlIdent(tabelle_), s = vcl::SqlIdent(ziel_), a = vcl::SqlIdent(altName(tabelle_));
    bool ok;
    if (neu_ && !TabelleVorhanden(bank_, tabelle_)) {
        ok = ausfuehren("RENAME TABLE " + s + " TO " + t);
    } else {
        ausfuehren("DROP TABLE IF EXISTS " + a);
        // one statement: the name never points at nothing or at half the data
        ok = ausfuehren("RENAME TABLE " + t + " TO " + a + ", " + s + " TO " + t);
        if (ok) ausfuehren("DROP TABLE IF EXISTS " + a);
    }
    if (!ok) {
        Verwerfen();
        return false;
    }
    aktiv_ = false;
    return true;
}

void Schreiber::Verwerfen() {
    if (!aktiv_) return;
    aktiv_ = false;
    flugVerwerfen();
    block_.clear();
    grenzen_.clear();
    blockZeilen_.clear();
    if (transaktion_)
        bank_->Execute("ROLLBACK");
    else
        bank_->Execute("DROP TABLE IF EXISTS " + vcl::SqlIdent(ziel_));
}

}  // namespace pelsamo::import
