#pragma once
// Personal lists of the list dialog: named field masks, one per line of the
// file "Persönliche_Listen.txt" in the configuration folder, each line
// "|title|mask|". The file is kept sorted without regard to case.

#include <QString>
#include <QStringList>

namespace kortavel {

inline const QString kPersoenlicheListenDatei = QStringLiteral("Persönliche_Listen.txt");

// The entries of the file (lines beginning with '|'); none when it is missing.
QStringList PersoenlicheListenLesen(const QString& pfad);
// Writes the non-empty entries sorted without regard to case, replacing the file atomically.
bool PersoenlicheListenSchreiben(const QString& pfad, const QStringList& eintraege, QString* fehler = nullptr);

// Title and mask of an entry, without surrounding blanks.
QString PersoenlicheListeTitel(const QString& eintrag);
QString PersoenlicheListeMaske(const QString& eintrag);
QString PersoenlicheListeEintrag(const QString& titel, const QString& maske);

// Index of the entry with that title (compared whole, without regard to case), -1 none.
int PersoenlicheListeSuchen(const QStringList& eintraege, const QString& titel);

}  // namespace kortavel
