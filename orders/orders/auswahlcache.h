#pragma once
// The selection lists of the order fields and their cache files: one file per
// field ("Auswahltext_<n>.txt" in the configuration folder, one item a line),
// rewritten from the database when it can be read and used as it is when not,
// so the lists also work offline.

#include <QString>
#include <QStringList>

namespace kortavel {

// The cache file of order field `feld` in folder `konfigPfad` (ends with a separator).
QString AuswahlCachePfad(const QString& konfigPfad, int feld);

// The items of a stored selection text (column 02_Inhalt): one item per CR
// line, LF ignored, each trimmed, led by one empty item. The list ends at the
// first empty line and holds at most 499 items, the empty first one included.
QStringList AuswahlAusInhalt(const QString& inhalt);

// True for the fields whose list keeps the order of its source (status, time
// efforts); every other list is alphabetical and holds each text once.
bool AuswahlInQuellOrdnung(int feld);

struct AuswahlLaden {
    QStringList eintraege;     // the list as the combo box gets it (from the cache file)
    bool ausDatenbank = false; // read from the database and the cache file rewritten
    bool leseFehler = false;   // the read failed; the cache file was left as it was
    QString fehler;            // why the cache file could not be written (empty when fine)
};

// Builds the list of field `feld`. The status field always takes `statusTexte`
// and rewrites its file. Other fields read the database when `datenbankLesen`
// is set; a read that worked rewrites the file through a temporary file, a read
// that failed keeps it. The list then comes from the file; none gives an empty list.
// An empty `cachePfad` (no configuration folder) keeps no file.
AuswahlLaden AuswahlListeLaden(int feld, const QString& cachePfad, bool datenbankLesen, const QStringList& statusTexte);

}  // namespace kortavel
