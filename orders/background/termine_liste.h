#pragma once
// Appointment rows of the page "Termine": how a row is built from an order, how
// its due code and day count are judged, and which rows the appointment worker
// hands to the reminder. Pure functions over the row texts and a given clock;
// the handlers that fill the grid live in termine_seite.cpp.
//
// Row: code + "|" + twelve fields, each followed by "|": 1 number, 2 status,
// 3 appointment (date [", " time]), 4 day count, 5 interval, 6 "ja" for a
// message, 7 "ja" for a sound, 8 order date, 9 order number, 10 subject,
// 11 order text, 12 time of the reminder (kept by the reminder's lists only).

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kortavel {

// Due codes; each is also the index of its picture in frm1_imgSymbole.
inline constexpr int kTerminUngeprueft = 101;
inline constexpr int kTerminSpaeter = 79;
inline constexpr int kTerminAbgelaufen = 80;
inline constexpr int kTerminHeute = 82;
inline constexpr int kTerminUngueltig = 83;

// Pictures of the message and sound marks in frm1_imgSymbole.
inline constexpr int kBildMeldung = 72;
inline constexpr int kBildSound = 74;

// Whether an order (its record in the grid's compact form) contributes an
// appointment row: it has an appointment and its status is not excluded
// (whole-text comparison with "Erledigt" / "Storniert"). Only those two fields
// are decoded, so a pass over a long list stays cheap.
bool TerminAufnehmen(QByteArrayView auftrag, bool ohneErledigt, bool ohneStorniert);

// The row of an order with running number `nummer`, code 101 and day count "?".
QString TerminZeile(const QString& auftrag, int nummer);

// Code of a row: the text before the first "|" as a number, -1 when it is none.
int TerminCode(const QString& zeile);

// The due check of one appointment text (field 3) at `jetzt`: code 79, 80, 82
// or 83 and the day count ("?" for 83). A date or time that has the right shape
// but is no real date or time is invalid too.
struct TerminStand {
    int code = kTerminUngueltig;
    QString tage = QStringLiteral("?");
    // from when on the same appointment is judged otherwise (the next midnight,
    // or today's appointment once it is past); null: never
    QDateTime bis;
};
TerminStand TerminBewerten(const QString& termin, const QDateTime& jetzt);

// The row with its code and day count set by TerminBewerten.
// `bis`, when given, is lowered to TerminStand::bis where that is earlier.
QString TerminGeprueft(const QString& zeile, const QDateTime& jetzt, QDateTime* bis = nullptr);

// The worker's rule: the row's reminder time (appointment minus `vorlauf`
// minutes, counted back across midnight) has come and the appointment's day has
// not passed. Rows with code 83 or no code, and unreadable appointments, are never due.
bool TerminFaellig(const QString& zeile, const QDateTime& jetzt, int vorlauf);

// One scan: the due rows in list order, up to the first empty row.
QStringList FaelligeTermine(const QStringList& zeilen, const QDateTime& jetzt, int vorlauf);

// The lead selector's text ("10 Min") as minutes; 5 when it starts with no number.
int VorlaufAusText(const QString& text);
// The cycle selector's text as seconds; 5 when it is no number.
int ZyklusAusText(const QString& text);

}  // namespace kortavel
