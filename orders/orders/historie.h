#pragma once
// The history of an order (field 29): entries oldest first, stored as "°"
// followed by every entry, each followed by "°". An entry names who stored the
// order and carries the order as it was before, its "|" written as "×" so that
// the field holds no "|". Texts that go into an entry have "°", "×", the escape
// sign "¤", line breaks and the ">" of "==>" escaped, so an entry stays one entry
// whatever the order data or the names hold, and the earlier record comes back exactly.

#include <QString>
#include <QStringList>

namespace kortavel {

inline constexpr QChar kHistorieTrenner = QChar(0xB0);  // "°"
inline constexpr QChar kHistorieStrich = QChar(0xD7);   // "×", stands for "|" inside an entry
inline const QString kHistorieNeu = QStringLiteral("[Auftrag neu angelegt]");

// How many entries the view shows of a loaded history at least.
inline constexpr int kHistorieAnzeige = 25;

// Field 29 from the entries, and the entries of field 29 (up to the first empty one).
QString HistorieFeld(const QStringList& eintraege);
QStringList HistorieEintraege(const QString& feld29);

// A text as it is put into an entry, and back.
QString HistorieSchuetzen(const QString& text);
QString HistorieLesbar(const QString& text);

// Who stored it: stamp + "   User: " ... "   Mitarbeiter: " + employee.
QString HistorieKopf(const QString& stempel, const QString& benutzer, const QString& pc, const QString& mitarbeiter);

// The entry of a save: head + "   Auftrag eingetragen   ==> " + the earlier record
// (field 29 emptied; "[Auftrag neu angelegt]" when there is none).
QString HistorieEintrag(const QString& kopf, const QString& frueher);

// The entry of a cleared history.
QString HistorieGeloescht(const QString& kopf);

// The earlier record of an entry as a pipe record; empty when the entry has no "==> ".
QString HistorieAuftrag(const QString& eintrag);

// The entries after adding one at a maximum of `max` (0 counts as 3): the oldest go first.
QStringList HistorieAnfuegen(QStringList eintraege, const QString& eintrag, int max);

// The maximum the save works with: `max`, or 3 when it is 0.
int HistorieMaximum(int max);

}  // namespace kortavel
