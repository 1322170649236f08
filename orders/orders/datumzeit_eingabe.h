#pragma once
// Rules of the date, time and appointment entry of an order: fields 3 (when
// the order was reported), 10 (when it ended) and 16 (the appointment). Dates
// are always "dd.mm.yyyy", independent of the machine's locale. The panel and
// its handlers are TForm1's (datumzeit_eingabe_form.cpp).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kortavel {

// Items of the interval list; the first is the default.
const QStringList& TerminIntervalle();

// What the panel shows for a field value.
struct TerminAnzeige {
    QDate datum;
    QString uhrzeit;                 // "hh:mm", minutes a multiple of 5
    QString intervall;               // an item of TerminIntervalle()
    bool meldung = false;
    bool sound = false;
    bool loeschenSichtbar = false;   // the appointment can be deleted
    bool terminOptionen = false;     // interval and reminder boxes shown (field 16)
};
// Fills from `wert`, the present value of field `feld`; what the value does not
// hold comes from one hour after `jetzt` (its full hour as the time). An
// appointment keeps its stored interval.
TerminAnzeige TerminAusWert(int feld, const QString& wert, const QDateTime& jetzt);

// The time of a value: "hh:mm" after the date, the minutes rounded down to a
// multiple of 5; empty when the value holds no time.
QString UhrzeitAusWert(const QString& wert);

// Stored forms. Fields 3 and 10: "dd.mm.yyyy, hh:mm:00  (Fr)".
QString ZeitpunktWert(const QDate& datum, const QString& uhrzeit);
// Field 16: date, ", " + time when chosen, "  Intervall: " + interval,
// "  (Meldung,Sound)" with the ticked reminders.
QString TerminWert(const QDate& datum, const QString& uhrzeit, const QString& intervall, bool meldung, bool sound);

// The chosen moment against now. A time text of up to 3 characters counts as
// no time: then only the day decides. An unreadable time is now.
bool ZeitpunktInZukunft(const QDate& datum, const QString& uhrzeit, const QDateTime& jetzt);
bool ZeitpunktVergangen(const QDate& datum, const QString& uhrzeit, const QDateTime& jetzt);

// What applying the panel does with a field.
struct TerminPruefung {
    enum Art { Uebernehmen, Abgelehnt, Rueckfrage };
    Art art = Uebernehmen;
    QString wert;     // the new field value (Uebernehmen, and Rueckfrage when confirmed)
    QString meldung;  // the box text (Abgelehnt: warning; Rueckfrage: Yes/No question)
};
// `loeschen`: the appointment is being deleted. Field 10 gets two blanks and
// `endeZusatz` (what followed the stamp before the edit, often nothing).
TerminPruefung TerminPruefen(int feld, bool loeschen, const QDate& datum, const QString& uhrzeit,
                             const QString& intervall, bool meldung, bool sound, const QString& endeZusatz,
                             const QDateTime& jetzt);

// The field a row of the data grids shows: the upper grid a fixed list, the
// lower grid the column order list zFeldAuftrD.
int FeldDerZeile(bool obererGrid, int zeile, const QString& feldAuftrD);

// Keys the time list accepts: control characters, the blank, digits, ":" and anything above 127.
bool UhrzeitTasteErlaubt(QChar taste);

// The text after ")  " of a field-10 value: the part the date entry keeps.
QString EndeZusatz(const QString& wert);

}  // namespace kortavel
