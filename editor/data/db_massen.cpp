#include "editor/data/db_massen.h"

#include "common/db_fehlerlage.h"
#include "common/maincontext.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/data/db_spalten.h"
#include "editor/data/speicherform.h"
#include "platform/db.h"
#include "platform/spaltenbytes.h"
#include "platform/sqltext.h"

#include <QSet>

#include <algorithm>

namespace pelsamo {

namespace {

// Key values per statement at most, and the most characters of their list: a few
// large statements cost the server little more than one INSERT ... SELECT of every
// row, and stay well below any server's packet limit.
constexpr qsizetype kMassenListeHoechstens = 512 * 1024;

// Consecutive integer keys from this many on are named as a range.
constexpr qsizetype kMassenBereichAb = 4;

bool Transaktional(vcl::TSQLConnection* c, const QStringList& tabellen) {
    QStringList namen;
    for (const QString& t : tabellen) namen << vcl::SqlValue(c, t.toLower());
    namen.removeDuplicates();
    vcl::TSQLQuery q(c);
    q.setSQL("SELECT COUNT(*) FROM information_schema.TABLES t JOIN information_schema.ENGINES e ON e.ENGINE = t.ENGINE"
             " WHERE t.TABLE_SCHEMA = DATABASE() AND e.TRANSACTIONS = 'YES' AND LOWER(t.TABLE_NAME) IN (" +
             namen.join(',') + ")");
    if (!q.Open() || q.Eof()) return false;
    const bool ja = q.Field(0).toInt() == namen.size();
    q.Close();
    return ja;
}

// The canonical text of an integer ("0", "-12", no sign before a positive one, no
// leading zero): the only form in which a shown key stands for exactly one number.
bool MassenGanzzahl(QStringView text, qint64& zahl) {
    QStringView ziffern = text.startsWith(u'-') ? text.sliced(1) : text;
    if (ziffern.isEmpty() || ziffern.size() > 19 || (ziffern.startsWith(u'0') && (ziffern.size() > 1 || text.size() > 1)))
        return false;
    for (const QChar ch : ziffern)
        if (ch < u'0' || ch > u'9') return false;
    bool ok = false;
    zahl = text.toLongLong(&ok);
    return ok;
}

bool MassenGanzzahlTyp(const QString& typ) {
    const QString t = typ.trimmed().toLower();
    for (const char* name : {"tinyint", "smallint", "mediumint", "int", "bigint", "integer"})
        if (t.startsWith(QLatin1String(name)) &&
            (t.size() == qsizetype(qstrlen(name)) || !t.at(qstrlen(name)).isLetter()))
            return true;
    return false;
}

// The keys of the rows to process. Keys of an integer column are kept as numbers in
// ascending order, so each batch names one compact stretch of the table; other keys
// stand as literals, in the order shown.
struct MassenSchluessel {
    bool zahlen = false;
    std::vector<qint64> zahl;  // integer keys
    QStringList text;          // other keys: their literals
    QStringList anzeige;       // and as shown

    qsizetype size() const { return zahlen ? qsizetype(zahl.size()) : text.size(); }
    // characters the key takes in an IN list
    qsizetype laenge(qsizetype i) const { return zahlen ? 21 : text.at(i).size() + 1; }
    // key i as the user reads it in a message
    QString name(const QString& spalte, qsizetype i) const {
        return spalte + "=" + (zahlen ? QString::number(zahl[size_t(i)]) : anzeige.at(i));
    }

    // The rows of keys von..bis as a condition on the key column `spalte`. A run of
    // consecutive integer keys is named as its first and last: the column holds each
    // integer at most once, so the range holds exactly the run's rows, and the server
    // reads it as one stretch instead of looking up every key.
    QString bedingung(const QString& spalte, qsizetype von, qsizetype bis) const {
        QString liste, bereiche;
        liste.reserve((bis - von) * (zahlen ? 8 : 16));
        auto dazu = [&liste](const QString& wert) {
            if (!liste.isEmpty()) liste += u',';
            liste += wert;
        };
        for (qsizetype i = von; i < bis; ++i) {
            if (!zahlen) {
                dazu(text.at(i));
                continue;
            }
            qsizetype ende = i;
            while (ende + 1 < bis && zahl[size_t(ende + 1)] == zahl[size_t(ende)] + 1) ++ende;
            if (ende - i >= kMassenBereichAb - 1) {
                if (!bereiche.isEmpty()) bereiche += " OR ";
                bereiche += spalte + " BETWEEN " + QString::number(zahl[size_t(i)]) + " AND " +
                            QString::number(zahl[size_t(ende)]);
                i = ende;
            } else {
                dazu(QString::number(zahl[size_t(i)]));
            }
        }
        if (liste.isEmpty()) return "(" + bereiche + ")";
        const QString in = spalte + " IN (" + liste + ")";
        return bereiche.isEmpty() ? in : "(" + bereiche + " OR " + in + ")";
    }
};

// A row that was not processed, and why: counted, logged, and the first ones kept for the summary.
void Fehlgeschlagen(MassenErgebnis& e, QObject* log, const QString& grund) {
    ++e.fehler;
    LogZeile(log, 0, kRot, "\t" + grund);
    if (e.gruende.size() < kMassenGruende) e.gruende << grund;
}

struct Lauf {
    vcl::TSQLConnection* c;
    const MassenAuftrag& a;
    const MassenSchluessel& schluessel;
    QString spalte;   // the key column, quoted
    QString kopie;    // INSERT INTO target (...) SELECT ... FROM source WHERE
    QString loesche;  // DELETE FROM source WHERE
    bool transaktion;

    bool melden = true;  // failures are logged (not for a batch that is tried again in parts)
    QString grund;       // why the last batch failed

    void fehlerZeile(const QString& sql) {
        grund = common::db::ServerGrund(c->LastErrorNumber(), c->LastError());
        LogZeile(a.log, 100, kRot, "\tSQL Fehler => " + sql);
        LogZeile(a.log, 0, kRot, "\t" + common::db::ServerGrund(c->LastErrorNumber(), c->LastError()));
    }
    bool ganz() {
        if (c->WarningCount() == 0) return true;
        grund = QStringLiteral("Kopie nicht vollständig: der Server meldet Warnungen (Werte gekürzt oder umgewandelt)");
        if (!melden) return false;
        LogZeile(a.log, 100, kRot, "\tKopie nicht vollständig => " + kopie);
        LogZeile(a.log, 0, kRot, "\tDer Server meldet Warnungen (Werte gekürzt oder umgewandelt).");
        return false;
    }
    bool ausfuehren(const QString& sql, qint64& betroffen) {
        betroffen = -1;
        if (c->Execute(sql, &betroffen)) return true;
        grund = common::db::ServerGrund(c->LastErrorNumber(), c->LastError());
        if (melden) fehlerZeile(sql);
        return false;
    }
    // A statement that ran but did not reach every row of the batch.
    bool alle(qint64 betroffen, qint64 n) {
        if (betroffen == n) return true;
        grund = "in der Tabelle >" + a.quelle + "< über den Schlüssel nicht (mehr) zu finden";
        return false;
    }
    // One batch, the keys von..bis; true when every row of it was done.
    bool block(qsizetype von, qsizetype bis, qint64& gezaehlt) {
        const QString bedingung = schluessel.bedingung(spalte, von, bis);
        const qint64 n = bis - von;
        if (transaktion && !c->Execute(QStringLiteral("SAVEPOINT massen"))) return false;
        qint64 kopiert = n, geloescht = n;
        bool ok = true;
        // A copy counts only when it is whole: every row, and no value changed on
        // the way (a warning means the server cut or converted one).
        grund.clear();
        if (a.art != MassenArt::Loeschen) ok = ausfuehren(kopie + bedingung, kopiert) && alle(kopiert, n) && ganz();
        if (ok && a.art != MassenArt::Kopieren)
            ok = ausfuehren(loesche + bedingung + " LIMIT " + QString::number(n), geloescht) && alle(geloescht, n);
        if (ok) {
            if (transaktion) c->Execute(QStringLiteral("RELEASE SAVEPOINT massen"));
            gezaehlt += n;
            return true;
        }
        if (transaktion) {
            c->Execute(QStringLiteral("ROLLBACK TO SAVEPOINT massen"));
            return false;
        }
        // Without a transaction rows go one by one: a move whose copy failed
        // never reaches its delete, so the source row stays.
        return false;
    }
    // A batch, and a failed one again in halves until its faulty rows stand alone: only
    // they stay behind, and only their failures are logged.
    void bearbeiten(qsizetype von, qsizetype bis, MassenErgebnis& e) {
        melden = bis - von == 1;
        if (block(von, bis, e.gezaehlt)) return;
        if (bis - von == 1) {
            Fehlgeschlagen(e, a.log, "Datensatz >" + schluessel.name(spalte, von) + "<: " + grund);
            return;
        }
        const qsizetype haelfte = von + (bis - von) / 2;
        bearbeiten(von, haelfte, e);
        bearbeiten(haelfte, bis, e);
    }
};

}  // namespace

namespace {

// What a run needs from its tables, checked before anything is asked or runs.
struct MassenPlan {
    QString abgelehnt;  // non-empty: the run cannot go, and why
    std::vector<SpaltenDef> quelle;
    int schluessel = -1;  // the key's column
    QString kopie;        // copy and move: INSERT INTO target (...) SELECT ... FROM source WHERE
};

MassenPlan Planen(const MassenAuftrag& a, vcl::TSQLConnection* c) {
    MassenPlan plan;
    if (!c || !c->Connected()) {
        plan.abgelehnt = QStringLiteral("Kein Connect zur Datenbank. Funktion zur Zeit nicht möglich.");
        return plan;
    }
    // The result must show every column of its table, in the table's order.
    const QStringList& kopf = a.spalten;
    if (auto quelle = SpaltenLesen(a.quelle)) plan.quelle = std::move(*quelle);
    QStringList spalten;
    for (const SpaltenDef& d : plan.quelle) spalten << d.name;
    bool gleich = !spalten.isEmpty() && spalten.size() == kopf.size();
    for (int i = 0; gleich && i < kopf.size(); ++i) gleich = spalten[i].compare(kopf[i], Qt::CaseInsensitive) == 0;
    if (!gleich) {
        plan.abgelehnt = "Die angezeigten Datensätze zeigen nicht alle Felder der Tabelle >" + a.quelle +
                         "< in deren Reihenfolge.\r\rBitte senden Sie erst eine Abfrage SELECT * FROM " + a.quelle + ".";
        return plan;
    }
    // A key that cannot be NULL names every row; in a nullable one a NULL names none.
    // A FLOAT names none either: no value given as text equals the stored one.
    QString gerundet;
    for (const bool nullErlaubt : {false, true})
        for (int i = 0; i < spalten.size() && plan.schluessel < 0; ++i)
            if (plan.quelle[size_t(i)].nullErlaubt == nullErlaubt && IstEindeutigerSchluessel(a.quelle, spalten[i])) {
                if (!SchluesselGerundet(plan.quelle[size_t(i)].typ)) plan.schluessel = i;
                else if (gerundet.isEmpty()) gerundet = spalten[i];
            }
    if (plan.schluessel < 0) {
        plan.abgelehnt =
            gerundet.isEmpty()
                ? "Die Tabelle >" + a.quelle + "< hat kein eindeutiges Schlüsselfeld.\r\rFunktion daher nicht möglich."
                : "Das einzige eindeutige Schlüsselfeld >" + gerundet + "< der Tabelle >" + a.quelle +
                      "< ist eine Gleitkommazahl (FLOAT): der Server zeigt ihren Wert gerundet, und kein angegebener " +
                      "Wert ist dem gespeicherten gleich. Die Datensätze sind über dieses Feld nicht wiederzufinden." +
                      "\r\rFunktion daher nicht möglich.";
        return plan;
    }
    // a key that stands in more than one row shown (a join, several versions of a row)
    // names rows the user cannot tell apart
    QSet<QStringView> gesehen;
    for (const QString& r : a.records) {
        if (r.isEmpty()) continue;
        const QStringView feld = common::PipeFeld(r, plan.schluessel + 1);
        if (common::WertIstNull(feld)) continue;
        if (gesehen.contains(feld)) {
            plan.abgelehnt = "Der Schlüssel >" + spalten[plan.schluessel] + "=" + common::WertAnzeige(feld) +
                             "< steht mehrfach in den angezeigten Datensätzen: sie sind in der Tabelle >" + a.quelle +
                             "< nicht voneinander zu unterscheiden.\r\rFunktion daher nicht möglich.";
            return plan;
        }
        gesehen.insert(feld);
    }
    if (a.art == MassenArt::Loeschen) return plan;
    if (a.ziel.isEmpty() || a.ziel.compare(a.quelle, Qt::CaseInsensitive) == 0) {
        plan.abgelehnt = QStringLiteral("Bitte wählen Sie erst eine gültige Zieltabelle aus.");
        return plan;
    }
    const auto ziel = SpaltenLesen(a.ziel);
    if (!ziel) {
        plan.abgelehnt = "Die Zieltabelle >" + a.ziel + "< kann nicht gelesen werden.";
        return plan;
    }
    // Every source column goes into the target column of its name; the
    // target's own row number (auto-increment) is given by the target, and so
    // is what it computes (generated columns), which no statement may name.
    QStringList namen;
    for (const QString& s : spalten) {
        const SpaltenDef* treffer = nullptr;
        for (const SpaltenDef& d : *ziel)
            if (d.name.compare(s, Qt::CaseInsensitive) == 0) treffer = &d;
        if (!treffer) {
            plan.abgelehnt = "Die Zieltabelle >" + a.ziel + "< hat kein Feld >" + s +
                             "<.\r\rDiese Funktion ist nur innerhalb von Tabellen mit gleichem Feldaufbau möglich.";
            return plan;
        }
        if (!treffer->extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive) && !IstBerechnet(*treffer))
            namen << vcl::SqlIdent(s);
    }
    plan.kopie = "INSERT INTO " + vcl::SqlIdent(a.ziel) + " (" + namen.join(',') + ") SELECT " + namen.join(',') +
                 " FROM " + vcl::SqlIdent(a.quelle) + " WHERE ";
    return plan;
}

}  // namespace

QString MassenAbgelehnt(const MassenAuftrag& a) {
    common::MainContext* m = common::Main();
    return Planen(a, m ? m->lzBank : nullptr).abgelehnt;
}

MassenErgebnis MassenAusfuehren(const MassenAuftrag& a) {
    MassenErgebnis e;
    common::MainContext* m = common::Main();
    vcl::TSQLConnection* c = m ? m->lzBank : nullptr;
    const MassenPlan plan = Planen(a, c);
    if (!plan.abgelehnt.isEmpty()) {
        e.abgelehnt = plan.abgelehnt;
        return e;
    }
    const std::vector<SpaltenDef>* quelle = &plan.quelle;
    const int schluessel = plan.schluessel;
    e.schluessel = plan.quelle[size_t(schluessel)].name;

    MassenSchluessel keys;
    Lauf lauf{c, a, keys, vcl::SqlIdent(e.schluessel), plan.kopie, QString(), false, true, QString()};
    lauf.loesche = "DELETE FROM " + vcl::SqlIdent(a.quelle) + " WHERE ";
    QStringList tabellen{a.quelle};
    if (a.art != MassenArt::Loeschen) tabellen << a.ziel;
    lauf.transaktion = Transaktional(c, tabellen);
    e.transaktion = lauf.transaktion;

    // Keys of an integer column that all read as numbers go in ascending order; any
    // other key keeps the list of literals in the order shown.
    keys.zahlen = lauf.transaktion && MassenGanzzahlTyp((*quelle)[size_t(schluessel)].typ);
    // The key of a row as the server gave it; a NULL key names no row.
    const auto schluesselFeld = [&](const QString& r, QStringView& feld) {
        if (r.isEmpty()) return false;
        feld = common::PipeFeld(r, schluessel + 1);
        return !common::WertIstNull(feld);
    };
    for (qsizetype k = 0; k < qsizetype(a.records.size()); ++k) {
        const QString& r = a.records[size_t(k)];
        if (r.isEmpty()) continue;
        QStringView feld;
        if (!schluesselFeld(r, feld)) {
            Fehlgeschlagen(e, a.log, "Datensatz " + QString::number(k + 1) + ": der Schlüssel >" + e.schluessel +
                                         "< ist NULL, über ihn ist der Datensatz nicht zu finden");
            continue;
        }
        qint64 zahl = 0;
        if (keys.zahlen && MassenGanzzahl(feld, zahl)) {
            keys.zahl.push_back(zahl);
        } else if (keys.zahlen) {
            keys.zahlen = false;
            keys.zahl.clear();
        }
    }
    if (keys.zahlen) {
        std::sort(keys.zahl.begin(), keys.zahl.end());
        keys.zahl.erase(std::unique(keys.zahl.begin(), keys.zahl.end()), keys.zahl.end());
    } else {
        keys.text.reserve(qsizetype(a.records.size()));
        // a key of a set the server reads by its table is found by the bytes it was read from,
        // where only one sequence reads as it
        const QByteArray satz = (*quelle)[size_t(schluessel)].kollation.section(u'_', 0, 0).toLatin1();
        QSet<QString> gesehen;
        for (const QString& r : a.records) {
            QStringView feld;
            if (!schluesselFeld(r, feld)) continue;
            QString literal = common::WertSql(c, feld);
            const QString text = common::WertText(feld);
            if (!satz.isEmpty() && !common::WertIstBytes(feld))
                if (const auto b = vcl::SpaltenBytesBilden(*c, satz, nullptr, text, true)) {
                    if (!b->fremd.isEmpty()) {
                        Fehlgeschlagen(e, a.log, "Datensatz >" + vcl::SqlIdent(e.schluessel) + "=" + text +
                                                     "<: sein Schlüssel enthält Zeichen, die in mehreren Formen " +
                                                     "gespeichert sein können (" + QString::fromLatin1(satz) + "): " +
                                                     common::db::ZeichenMitCode(b->fremd) +
                                                     "; der Datensatz ist über ihn nicht sicher zu finden");
                        continue;
                    }
                    literal = "_" + QString::fromLatin1(satz) + " X'" + QString::fromLatin1(b->bytes.toHex()) + "'";
                }
            if (gesehen.contains(literal)) continue;
            gesehen.insert(literal);
            keys.text << literal;
            keys.anzeige << text;
        }
    }
    if (lauf.transaktion && !c->StartTransaction()) lauf.transaktion = false;
    const qsizetype block = lauf.transaktion ? qMax(1, a.block) : 1;
    for (qsizetype i = 0; i < keys.size();) {
        qsizetype bis = i, laenge = 0;
        while (bis < keys.size() && bis - i < block && (bis == i || laenge + keys.laenge(bis) < kMassenListeHoechstens))
            laenge += keys.laenge(bis++);
        lauf.bearbeiten(i, bis, e);
        i = bis;
        if (a.fortschritt) a.fortschritt(i);
    }
    if (lauf.transaktion && !c->Commit()) {
        lauf.fehlerZeile(QStringLiteral("COMMIT"));
        c->Rollback();
        e.fehler += e.gezaehlt;
        e.gezaehlt = 0;
    }
    return e;
}

}  // namespace pelsamo
