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

// Field 29 from the entries, and the entries of field 29. Blank pieces are no
// entries; text before the first "°" (a history another program or an import
// wrote) is the oldest entry.
QString HistorieFeld(const QStringList& eintraege);
QStringList HistorieEintraege(const QString& feld29);

// A text as it is put into an entry, and back.
QString HistorieSchuetzen(const QString& text);
QString HistorieLesbar(const QString& text);
// An entry with each character of `zeichen` written as "¤#" + its code point in hex
// + ";" (HistorieLesbar reads it back): for characters of other columns that the
// history's own column cannot hold.
QString HistorieZeichenSchuetzen(const QString& eintrag, const QString& zeichen);

// An entry as the history page shows it: the characters HistorieZeichenSchuetzen
// wrote as "¤#hex;" as themselves, everything else as stored (a save escapes them
// again for a column that cannot hold them).
QString HistorieZeichenLesbar(const QString& eintrag);

// Who stored it: stamp + "   User: " ... "   Mitarbeiter: " + employee.
QString HistorieKopf(const QString& stempel, const QString& benutzer, const QString& pc, const QString& mitarbeiter);

// The entry of a save: head + "   Auftrag eingetragen   ==> " + the earlier record
// (field 29 emptied; "[Auftrag neu angelegt]" when there is none).
QString HistorieEintrag(const QString& kopf, const QString& frueher);

// The entry of a cleared history.
QString HistorieGeloescht(const QString& kopf);

// The earlier record of an entry as a pipe record; empty when the entry has no "==> ".
QString HistorieAuftrag(const QString& eintrag);

// `eintrag` with `frueher` as its earlier record (field 29 emptied); the entry
// as it is when it has no "==> ".
QString HistorieMitFrueher(const QString& eintrag, const QString& frueher);

// A save appends its entry to the stored field 29 on the server, so the stored
// text is never sent back: the oldest entries go until fewer than the maximum
// remain, everything after them stays as stored. How many "°"-separated pieces
// of `feld29` go from its front (0: none) for an entry added at `max`.
int HistorieWegfallendeTeile(const QString& feld29, int max);
// Field 29 after that append: what stays, closed by "°" (a lone "°" when nothing
// stays), then `eintrag` and "°".
QString HistorieAngehaengt(const QString& feld29, const QString& eintrag, int max);

// The entries after adding one at a maximum of `max` (0 counts as 3): the oldest go first.
QStringList HistorieAnfuegen(QStringList eintraege, const QString& eintrag, int max);

// The maximum the save works with: `max`, or 3 when it is 0.
int HistorieMaximum(int max);

}  // namespace kortavel
