/*
 * Works out employee names, employee records and mail recipients from pipe-separated text.
 * MitarbeiterDaten gathers the inputs, the employee list from the registered source and the undo
 * record and debug flag from the main window, and MitarbeiterDatenMit picks the calculation by its
 * mode number. The calculations use only these gathered inputs and their arguments, so they do not
 * need the main window. The source has to be set with setMitarbeiterListe first; until then the
 * employee list is empty.
 */
#include "orders/orders/mitarbeiterlisten.h"

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/services.h"

#include <QSet>

#include <exception>

namespace kortavel {

namespace {

// A local static is built on first use, so the source can be registered during start-up whatever
// order the statics of other files are initialised in.
std::function<QStringList()>& ListenQuelle() {
    static std::function<QStringList()> quelle;
    return quelle;
}

// "Gruppe:" + name -> name; a text without ":" is the name itself.
QString GruppenName(const QString& eintrag) {
    const qsizetype p = eintrag.indexOf(u':');
    return (p < 0 ? eintrag : eintrag.mid(p + 1)).trimmed();
}

// A mark stored as a number or as "True".
bool Wahr(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    bool zahl = false;
    // "1" and "-1" count as set; "0", an empty text and words other than "true" do not.
    const long long n = t.toLongLong(&zahl);
    return zahl && n != 0;
}

// Acceptor and assigned employees of an order as a pipe record "|a|b|...".
QString MitarbeiterPipe(const QString& record) {
    // The separator after each field closes the last name too: acceptor "Anna" and assigned "Ben /
    // Cem" become "|Anna|Ben|Cem|". An empty acceptor leaves an empty first entry.
    QString s = common::FeldGetrimmt(record, feld::Annahme) + kNamenTrenner +
                common::FeldGetrimmt(record, feld::Zugeordnet) + kNamenTrenner;
    return u'|' + s.replace(kNamenTrenner, QStringLiteral("|")).trimmed();
}

// Every whole name of a pipe list whose entries may hold " / "-joined names,
// in lower case: names are compared without regard to case.
QSet<QString> NamenDerListe(const QString& liste) {
    QSet<QString> namen;
    for (const QString& eintrag : liste.split(u'|'))
        for (const QString& name : MitarbeiterNamen(eintrag)) namen.insert(name.toLower());
    return namen;
}

// Field 1 holds the groups, separated by commas; a group name matches an entry
// that ends with it, and the empty name matches every employee.
bool InGruppe(const QString& gruppen, const QString& gruppe) { return (gruppen + u',').contains(gruppe + u','); }

QString GruppeAufloesen(const MitarbeiterQuellen& q, int feldNr, const QString& liste, const QString& eintrag) {
    const QString g = GruppenName(eintrag);
    QSet<QString> vorhanden = NamenDerListe(liste);
    QString namen;
    for (const QString& m : q.mitarbeiter) {
        if (m.trimmed().isEmpty()) continue;
        const QString name = common::FeldGetrimmt(m, 2).trimmed();
        // A name found anywhere in the list is left out, compared without regard to case. Accepted
        // names join the same set, so an employee listed twice is added once.
        if (name.isEmpty() || !InGruppe(common::FeldGetrimmt(m, 1), g) || vorhanden.contains(name.toLower())) continue;
        vorhanden.insert(name.toLower());
        namen += name + kNamenTrenner;
    }
    if (namen.startsWith(kNamenTrenner)) namen.remove(0, kNamenTrenner.size());
    if (namen.endsWith(kNamenTrenner)) namen.chop(kNamenTrenner.size());
    if (namen.startsWith(u'|')) namen.remove(0, 1);
    if (namen.endsWith(u'|')) namen.chop(1);
    const QString ergebnis = common::DateiPipe(common::kPipeErsetzen, feldNr, liste, namen);
    if (q.debug)
        vcl::MsgBox(QStringLiteral("Gruppe: ") + g + QStringLiteral("\r\rMitarbeiter zNeu:\r") + namen +
                        QStringLiteral("\r\rZurück z1:\r") + ergebnis,
                    QString());
    return ergebnis;
}

// The first employee named in `namen` (" / "-joined). Whole names only:
// "Anna" is not the record of "Annabelle".
QString MitarbeiterRecord(const MitarbeiterQuellen& q, const QString& namen) {
    const QStringList gesucht = MitarbeiterNamen(namen);
    if (gesucht.isEmpty()) return QString();
    // The order of the employee list decides, not the order in namen: for "Ben / Anna" the record
    // of Anna is returned if it comes first in the list.
    for (const QString& m : q.mitarbeiter)
        if (gesucht.contains(common::FeldGetrimmt(m, 2).trimmed(), Qt::CaseInsensitive)) return m;
    return QString();
}

// Returns the text of field MitarbeiterNo extended by the names that stand in the undo record but
// no longer in this one; the record itself is not changed. With "Anna" and "Ben" before, "Anna"
// and "Cem" now and an empty field, the result is "Ben / ". The trailing separator lets a later
// call append directly.
QString FruehereMitarbeiter(const MitarbeiterQuellen& q, const QString& record) {
    const QString vorher = MitarbeiterPipe(q.undoErster);
    const QString jetzt = common::FeldGetrimmt(record, feld::Annahme) + kNamenTrenner +
                          common::FeldGetrimmt(record, feld::Zugeordnet) + kNamenTrenner;
    QString frueher = common::DateiPipe(common::kPipeLesen, feld::MitarbeiterNo, record);
    const QSet<QString> aktuell = NamenDerListe(MitarbeiterPipe(record));
    QSet<QString> bekannt = NamenDerListe(frueher);
    if (q.debug)
        vcl::MsgBox(QStringLiteral("Aktuelle Mitarbeiter zMitU: \r") + vorher + QStringLiteral("\r\r") +
                        QStringLiteral("Aktuelle Mitarbeiter zMit:  \r") + jetzt + QStringLiteral("\r\r") +
                        QStringLiteral("Bisherige Mitarbeiter zMitN:\r") + frueher,
                    QStringLiteral("Information"));
    // Empty entries are skipped instead of ending the loop, because an empty acceptor leaves a gap
    // before the assigned names.
    for (int i = 1; i <= 249; ++i) {
        const QString x = common::FeldGetrimmt(vorher, i).trimmed();
        // the acceptor placeholder is no employee; a real name holding "unbekannt" is one
        if (x.isEmpty() || x == QLatin1String("[unbekannt]")) continue;
        if (aktuell.contains(x.toLower()) || bekannt.contains(x.toLower())) continue;
        bekannt.insert(x.toLower());
        frueher += x + kNamenTrenner;
    }
    return frueher;
}

QString MailEmpfaenger(const MitarbeiterQuellen& q, const QString& record) {
    // This bar and the one after each address enclose every address on both sides; without a
    // recipient the result is a lone "|".
    QString empfaenger = QStringLiteral("|");
    const QSet<QString> namen = NamenDerListe(MitarbeiterPipe(record));
    for (const QString& m : q.mitarbeiter) {
        if (m.trimmed().isEmpty()) continue;
        const QString adresse = common::FeldGetrimmt(m, 10);
        if (namen.contains(common::FeldGetrimmt(m, 2).trimmed().toLower()) && Wahr(common::FeldGetrimmt(m, 15)) &&
            adresse.contains(u'@'))
            empfaenger += adresse + u'|';
    }
    return empfaenger;
}

}  // namespace

void setMitarbeiterListe(std::function<QStringList()> liste) { ListenQuelle() = std::move(liste); }

QStringList MitarbeiterListe() { return ListenQuelle() ? ListenQuelle()() : QStringList(); }

// Mode 1 reads text1 as the list and text2 as the group entry, mode 2 reads text1 as names, and
// modes 3 and 5 read it as an order record. feldNr matters in mode 1 only. Other modes give an
// empty string.
QString MitarbeiterDatenMit(const MitarbeiterQuellen& q, int modus, int feldNr, const QString& text1,
                            const QString& text2) {
    try {
        if (q.debug)
            vcl::MsgBox(QStringLiteral("Gruppenname: ") + GruppenName(text2) + QStringLiteral("\r\rAktuell:\r") + text1 +
                            QStringLiteral("\r\rAnzahl Mitarbeitereinträge: ") + QString::number(q.mitarbeiter.size()),
                        QString());
        switch (modus) {
        case 1:
            return GruppeAufloesen(q, feldNr, text1, text2);
        case 2:
            return MitarbeiterRecord(q, text1);
        case 3:
            return FruehereMitarbeiter(q, text1);
        case 5:
            return MailEmpfaenger(q, text1);
        default:
            return QString();
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("Funktion MitarbeiterDaten()"));
        // In mode 1 a failure thus leaves the list as it was; the other modes hand back their
        // input as well, not an empty text.
        return text1;
    }
}

QString MitarbeiterDaten(int modus, int feldNr, const QString& text1, const QString& text2) {
    MitarbeiterQuellen q;
    // Runs outside the try block of MitarbeiterDatenMit, so an exception from the source reaches
    // the caller.
    q.mitarbeiter = MitarbeiterListe();
    if (Form1) {
        q.undoErster = Form1->lzUndo.isEmpty() ? QString() : Form1->lzUndo.first();
        q.debug = Form1->oDebug;
    }
    return MitarbeiterDatenMit(q, modus, feldNr, text1, text2);
}

}  // namespace kortavel
