#include "orders/background/eingang_abfrage.h"

#include <QSet>

#include "common/db_lesen.h"
#include "common/db_wiederholen.h"
#include "common/namensform.h"
#include "common/serverzeit.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/sqltext.h"

namespace kortavel {

namespace {

const QString kZeitFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

QString Nummer(const QString& record) { return PipeFeld(record, feld::Auftragnummer).trimmed().toString(); }

// A sender as a pattern, case ignored as the program ignores it, also for a
// character the code page lacks.
QString AbsenderMuster(const QString& absender) {
    QString muster;
    for (const QChar c : absender) {
        const QString gleiche = RegexOhneFall(QString(c));
        if (!gleiche.isEmpty()) {
            muster += gleiche;
            continue;
        }
        QString faelle(c);
        for (const QChar f : {c.toUpper(), c.toLower()})
            if (!c.isSurrogate() && !faelle.contains(f)) faelle += f;
        muster += faelle.size() == 1 ? faelle : u'[' + faelle + u']';
    }
    return muster;
}

}  // namespace

QDateTime EingangZeitLesen(const QString& text) {
    const QString t = text.trimmed();
    QDateTime z = QDateTime::fromString(t, kZeitFormat);
    if (!z.isValid()) z = QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy H:mm:ss"));
    return z;
}

QString EingangZeitText(const QDateTime& zeit) { return zeit.toString(kZeitFormat); }

QDateTime AenderungVon(const QString& record) {
    const QString datum = PipeFeld(record, feld::DateAenderung).trimmed().toString();
    const QString zeit = PipeFeld(record, feld::TimeAenderung).trimmed().toString();
    QDate d = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) d = QDate::fromString(datum, QStringLiteral("yyyy-MM-dd"));
    QTime t = QTime::fromString(zeit, QStringLiteral("HH:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(zeit, QStringLiteral("H:mm:ss"));
    if (!d.isValid()) return {};
    return QDateTime(d, t.isValid() ? t : QTime(0, 0));
}

QString EingangSql(const vcl::TSQLConnection* bank, const QString& mitarbeiter, const QDateTime& ab,
                   const QString& absenderMaske, const QString& freiNr) {
    QString sql = QStringLiteral("SELECT * FROM auftraege WHERE ");
    if (mitarbeiter != kAlleMitarbeiter)
        sql += "(" + SqlNameInListe(bank, QStringLiteral("06_Zugeordnet"), mitarbeiter) + " OR " +
               SqlNameInListe(bank, QStringLiteral("07_Annahme"), mitarbeiter) + " OR " +
               SqlNameInListe(bank, QStringLiteral("28_Mitarbeiter_No"), mitarbeiter) + ") AND ";
    // date and time as one moment: the date range alone keeps the index in use
    const QString tag = vcl::SqlValue(bank, ab.date().toString(QStringLiteral("yyyy-MM-dd")));
    const QString uhr = vcl::SqlValue(bank, ab.time().toString(QStringLiteral("HH:mm:ss")));
    sql += "`31_DateAenderung` >= " + tag + " AND (`31_DateAenderung` > " + tag + " OR `32_TimeAenderung` >= " + uhr +
           ")";
    // a save writes "computer => user  (stamp)": the whole sender, not a user whose name starts
    // alike; case ignored as the program ignores it (the server's LOWER() leaves Š/š apart).
    // A name with characters the code page lacks is stored as typed where the column holds
    // them, else in its escaped form: either is ours. The column is compared in the
    // statement's character set, so that a latin1 column meets such a pattern at all.
    const QString maske = absenderMaske.trimmed();
    // a name too long for a pattern leaves the own saves in (told once more, never lost)
    if (!maske.isEmpty() && !MusterZuLang(maske)) {
        QString muster = AbsenderMuster(maske);
        const QString form = common::NamensForm(maske);
        if (form != maske) muster = "(?:" + muster + "|" + AbsenderMuster(form) + ")";
        sql += " AND NOT CONVERT(`14_Absender` USING utf8mb4) REGEXP " +
               vcl::SqlValue(bank, "^" + muster + "(  [(]|$)");
    }
    if (!freiNr.isEmpty())
        sql += " UNION ALL SELECT * FROM auftraege WHERE `01_Auftragnummer` = " + vcl::SqlValue(bank, freiNr) +
               " AND `35_SCHUTZ` = ''";
    // oldest change first: the pool and the merge take the orders in the order they changed
    return sql + " ORDER BY `31_DateAenderung`, `32_TimeAenderung`";
}

QStringList EingangGesehen::Neue(const QStringList& gefunden, const QDateTime& ab) {
    QStringList neu;
    for (const QString& r : gefunden) {
        const QString nr = Nummer(r);
        auto it = m_.find(nr);
        if (it != m_.end() && *it == r) continue;
        m_.insert(nr, r);
        neu << r;
    }
    for (auto it = m_.begin(); it != m_.end();) {
        const QDateTime z = AenderungVon(*it);
        if (!z.isValid() || z < ab)
            it = m_.erase(it);
        else
            ++it;
    }
    return neu;
}

QDateTime NeuesteAenderung(const QStringList& records, const QDateTime& bisher) {
    QDateTime neueste = bisher;
    for (const QString& r : records) {
        const QDateTime z = AenderungVon(r);
        if (z.isValid() && (!neueste.isValid() || z > neueste)) neueste = z;
    }
    return neueste;
}

QDateTime NaechsterBezug(const QStringList& records, const QDateTime& bezug, const QDateTime& serverZeit) {
    const QDateTime neueste = NeuesteAenderung(records, bezug);
    if (serverZeit.isValid() && neueste > serverZeit) return qMax(bezug, serverZeit);
    return neueste;
}

EingangErgebnis EingangLesen(vcl::TSQLConnection& bank, const QString& sql) {
    EingangErgebnis e;
    // on a cluster node that lags, a change just saved elsewhere would be missed for one pass
    common::db::KausalLesen(&bank);
    e.gelesen = common::PipeRecordsAbfragen(bank, sql, e.records, &e.fehler);
    if (e.gelesen) e.serverZeit = common::ServerZeit(&bank);
    return e;
}

bool IstPoolAuftrag(const QString& zelle) { return zelle.startsWith(u'|') && !zelle.startsWith(QLatin1String("|[")); }

QStringList PoolZusammenfuehren(const QStringList& vorher, const QStringList& neu) {
    QStringList pool;
    QHash<QString, int> stelle;
    auto nehmen = [&](const QString& r) {
        if (!IstPoolAuftrag(r)) return;
        const QString nr = Nummer(r);
        auto it = stelle.constFind(nr);
        if (it != stelle.constEnd()) {
            pool[*it] = r;
        } else {
            stelle.insert(nr, int(pool.size()));
            pool << r;
        }
    };
    for (const QString& r : vorher) nehmen(r);
    for (const QString& r : neu) nehmen(r);
    return pool;
}

}  // namespace kortavel
