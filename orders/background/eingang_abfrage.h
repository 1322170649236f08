#pragma once
// The decisions of the incoming-orders poll, free of widgets: the poll window,
// its statement, the filter that keeps an overlapping window from delivering
// an order twice, and the pool that keeps unmerged orders across polls.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

// "dd.mm.yyyy hh:nn:ss", the form of the window edits, read and written
// without the machine's locale; unreadable text gives an invalid date-time.
QDateTime EingangZeitLesen(const QString& text);
QString EingangZeitText(const QDateTime& zeit);

// The change date and time of an order record (fields 31 and 32 as the
// connection delivers them: dd.mm.yyyy or yyyy-mm-dd, hh:nn:ss).
QDateTime AenderungVon(const QString& record);

// The poll's SELECT: orders whose change date and time together lie at or
// after `ab` (a window across midnight or over several days included; there is
// no upper end, so a workstation whose clock runs ahead loses nothing), of the
// employee unless it is "<Alle Mitarbeiter>" (assigned, accepted or formerly
// had, as a whole name), and without this workstation's own saves when
// `absenderMaske` ("computer => user") is set.
// With `freiNr`, also that order when its lock is free now (releasing a lock
// changes no change stamp; the window shows this order as locked).
QString EingangSql(const vcl::TSQLConnection* bank, const QString& mitarbeiter, const QDateTime& ab,
                   const QString& absenderMaske, const QString& freiNr = QString());

// The orders of one poll that were not delivered by an earlier one. Windows
// overlap (each starts a second before the newest change seen), so an order
// may come back unchanged: it is delivered once per version.
class EingangGesehen {
public:
    // The records of `gefunden` that differ from what was delivered for their
    // number before; remembers them. Entries older than `ab` are forgotten:
    // no later window reaches back to them.
    QStringList Neue(const QStringList& gefunden, const QDateTime& ab);
    void Leeren() { m_.clear(); }
    int Anzahl() const { return int(m_.size()); }

private:
    QHash<QString, QString> m_;  // order number -> record delivered last
};

// What one poll read, and the server's time when it had read it (invalid when
// the server could not say): the next window never starts after that moment.
struct EingangErgebnis {
    bool gelesen = false;
    QStringList records;
    QString fehler;
    QDateTime serverZeit;
};
// Reads causally (wsrep_sync_wait, as the lock reads): on a cluster every
// change committed anywhere before the read is seen.
EingangErgebnis EingangLesen(vcl::TSQLConnection& bank, const QString& sql);

// The start reference of the next poll: the newest change among `records`, but
// not later than the server's time `serverZeit` (a stamp from a wrong clock
// must not make the window skip the others), and never before `bezug`.
QDateTime NaechsterBezug(const QStringList& records, const QDateTime& bezug, const QDateTime& serverZeit);

// The newest change among `records`, or `bisher` when none is newer.
QDateTime NeuesteAenderung(const QStringList& records, const QDateTime& bisher);

// The pool after a poll: the orders still waiting (`vorher`, rows that are not
// orders are left out) with each order of `neu` replacing the waiting version
// of its number in place, or appended.
QStringList PoolZusammenfuehren(const QStringList& vorher, const QStringList& neu);

// A pool row that holds an order (not empty, not a processed marker "|[...]|").
bool IstPoolAuftrag(const QString& zelle);

}  // namespace kortavel
