/*
 * Turns stored date values of an order into what the entry panel shows, and the panel's choices
 * back into stored text. TerminAusWert takes a value apart; TerminPruefen checks the chosen moment
 * against the passed-in present and builds the new value through ZeitpunktWert or TerminWert.
 * Reading and writing share the same text marks, so a changed stored form needs both sides
 * changed. The functions keep no state between calls and show no boxes: TerminPruefen returns the
 * decision and the text, and acting on them is left to the caller.
 */
#include "orders/orders/datumzeit_eingabe.h"

#include <QTime>

#include "common/dateipipe.h"
#include "platform/datetime.h"

namespace kortavel {

namespace {

// TerminWert writes this mark and both readers search for it, so values stored with another
// spelling would lose their interval.
const QString kIntervallMarke = QStringLiteral("  Intervall: ");
// Fields of the rows of the upper data grid.
const QString kFelderOben = QStringLiteral("|1|3|7|6|10|14|29|30|31|32|33|34|35|||");

QString DatumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// An unreadable time becomes the time of `jetzt`, so the strict comparisons below find it neither
// future nor past.
QTime GewaehlteZeit(const QString& uhrzeit, const QDateTime& jetzt) {
    const QTime t = QTime::fromString(uhrzeit.trimmed() + QStringLiteral(":00"), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t : jetzt.time();
}

QDate GewaehltesDatum(const QDate& datum, const QDateTime& jetzt) { return datum.isValid() ? datum : jetzt.date(); }

// "24.12.2024, 08:30  Intervall: Monatlich  (Sound)" gives "Monatlich": the text between the mark
// and the reminder bracket.
QString GespeichertesIntervall(const QString& wert) {
    const qsizetype i = wert.indexOf(kIntervallMarke);
    if (i < 0) return QString();
    QString rest = wert.mid(i + kIntervallMarke.size());
    const qsizetype ende = rest.indexOf(QStringLiteral("  ("));
    if (ende >= 0) rest.truncate(ende);
    return rest.trimmed();
}

}  // namespace

const QStringList& TerminIntervalle() {
    static const QStringList liste{"Einmalig",           "Täglich", "Wöchentlich", "Monatlich", "Jährlich",
                                   "Erster Tag im Monat", "Letzter Tag im Monat"};
    return liste;
}

QString UhrzeitAusWert(const QString& wert) {
    // the interval's own ":" is no time
    QString teil = wert;
    const qsizetype intervall = teil.indexOf(kIntervallMarke);
    if (intervall >= 0) teil.truncate(intervall);
    const qsizetype doppelpunkt = teil.indexOf(QLatin1Char(':'));
    if (doppelpunkt < 0) return QString();
    // In "24.12.2024, 08:37:00" the first colon is at index 14, so five characters from index 12
    // give "08:37", which ends as "08:35".
    const QString zeit = teil.mid(qMax<qsizetype>(0, doppelpunkt - 2), 5);
    bool ok = false;
    int stunden = zeit.left(2).toInt(&ok);
    if (!ok) stunden = 0;
    int minuten = zeit.mid(3, 2).toInt(&ok);
    if (!ok) minuten = 0;
    minuten -= minuten % 5;
    return QStringLiteral("%1:%2").arg(stunden, 2, 10, QLatin1Char('0')).arg(minuten, 2, 10, QLatin1Char('0'));
}

TerminAnzeige TerminAusWert(int feld, const QString& wert, const QDateTime& jetzt) {
    // Date and hour come from the same moment, so at 23:40 the default is the next day at 00:00.
    const QDateTime vorgabe = jetzt.addSecs(3600);
    TerminAnzeige a;
    if (!vcl::TryStrToDate(wert.left(10).trimmed(), a.datum)) a.datum = vorgabe.date();
    a.uhrzeit = UhrzeitAusWert(wert);
    if (a.uhrzeit.isEmpty()) a.uhrzeit = QStringLiteral("%1:00").arg(vorgabe.time().hour(), 2, 10, QLatin1Char('0'));
    a.intervall = TerminIntervalle().first();
    // An interval that is not in the list keeps the default.
    if (feld == 16 && TerminIntervalle().contains(GespeichertesIntervall(wert)))
        a.intervall = GespeichertesIntervall(wert);
    // An empty value starts with the message reminder ticked; otherwise the stored words decide.
    a.meldung = wert.isEmpty() || wert.contains(QStringLiteral("Meldung"));
    a.sound = wert.contains(QStringLiteral("Sound"));
    a.loeschenSichtbar = feld == 16 && !wert.isEmpty();
    a.terminOptionen = feld == 16;
    return a;
}

QString ZeitpunktWert(const QDate& datum, const QString& uhrzeit) {
    return DatumText(datum) + ", " + uhrzeit + ":00  (" + vcl::GermanWeekday(datum.dayOfWeek(), false) + ")";
}

QString TerminWert(const QDate& datum, const QString& uhrzeit, const QString& intervall, bool meldung, bool sound) {
    QString w = DatumText(datum);
    if (!uhrzeit.isEmpty()) w += ", " + uhrzeit;
    w += kIntervallMarke + intervall;
    if (meldung || sound) {
        w += QStringLiteral("  (");
        if (meldung) w += QStringLiteral("Meldung");
        if (meldung && sound) w += QStringLiteral(",");
        if (sound) w += QStringLiteral("Sound");
        w += QStringLiteral(")");
    }
    return w;
}

bool ZeitpunktInZukunft(const QDate& datum, const QString& uhrzeit, const QDateTime& jetzt) {
    const QDate tag = GewaehltesDatum(datum, jetzt);
    // Another day decides alone; the time counts only for today.
    if (tag != jetzt.date()) return tag > jetzt.date();
    return uhrzeit.length() > 3 && GewaehlteZeit(uhrzeit, jetzt) > jetzt.time();
}

bool ZeitpunktVergangen(const QDate& datum, const QString& uhrzeit, const QDateTime& jetzt) {
    const QDate tag = GewaehltesDatum(datum, jetzt);
    if (tag != jetzt.date()) return tag < jetzt.date();
    return uhrzeit.length() > 3 && GewaehlteZeit(uhrzeit, jetzt) < jetzt.time();
}

TerminPruefung TerminPruefen(int feld, bool loeschen, const QDate& datum, const QString& uhrzeit,
                             const QString& intervall, bool meldung, bool sound, const QString& endeZusatz,
                             const QDateTime& jetzt) {
    TerminPruefung p;
    const QDate tag = GewaehltesDatum(datum, jetzt);
    const QString gewaehlt = DatumText(tag) + ", " + uhrzeit;
    if (feld == 3 || feld == 10) {
        if (ZeitpunktInZukunft(tag, uhrzeit, jetzt)) {
            // The refusal returns before `wert` is filled, so it carries a text and no value.
            p.art = TerminPruefung::Abgelehnt;
            p.meldung = "Ihr ausgewählter Zeitpunkt >" + gewaehlt + "< liegt in der Zukunft.\r\r" +
                        "Sie dürfen nur einen Zeitpunkt in der Vergangenheit angeben!";
            return p;
        }
        p.wert = ZeitpunktWert(tag, uhrzeit);
        // The end always has the two blanks after the weekday, a suffix or not.
        if (feld == 10) p.wert += "  " + endeZusatz;
        return p;
    }
    if (feld != 16 || loeschen) return p;  // deleted, or no date field: empty
    // The value is built before the question, so a confirmed one can be written as it stands.
    p.wert = TerminWert(tag, uhrzeit, intervall, meldung, sound);
    if (ZeitpunktVergangen(tag, uhrzeit, jetzt)) {
        p.art = TerminPruefung::Rueckfrage;
        p.meldung = "Ihr ausgewählter Termin >" + gewaehlt + "< liegt in der Vergangenheit.\r\r" +
                    "Wollen Sie ihn trotzdem eintragen?\rDer Termin hat aber keine Auswirkung mehr!";
    }
    return p;
}

int FeldDerZeile(bool obererGrid, int zeile, const QString& feldAuftrD) {
    const QString eintrag =
        common::DateiPipe(common::kPipeLesen, zeile + 1, obererGrid ? kFelderOben : feldAuftrD).trimmed();
    bool ok = false;
    const int feld = eintrag.toInt(&ok);
    if (ok) return feld;
    // A missing or non-numeric entry falls back to the row itself: row 4 is field 5 in the upper
    // grid and field 4 in the lower.
    return obererGrid ? zeile + 1 : zeile;
}

bool UhrzeitTasteErlaubt(QChar taste) {
    const ushort c = taste.unicode();
    return c < 20 || c > 127 || taste == QLatin1Char(' ') || taste.isDigit() || taste == QLatin1Char(':');
}

QString EndeZusatz(const QString& wert) {
    // The first ")  " closes the weekday, so "(Fr)  abc" yields "abc"; TerminPruefen puts the same
    // two blanks back.
    const qsizetype i = wert.indexOf(QStringLiteral(")  "));
    return i < 0 ? QString() : wert.mid(i + 3);
}

}  // namespace kortavel
