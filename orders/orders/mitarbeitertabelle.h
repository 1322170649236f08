#pragma once
// The program-wide employee list: the rows of table `mitarbeiter` (one pipe
// record per employee, FELD_ID left out), read once at start and again when the
// employee dialog closes. Every full read is kept in Zuordnungen.dat in the
// configuration folder, so a workstation without a connection still knows its
// employees and number ranges.

#include <QString>
#include <QStringList>

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

inline const QString kMitarbeiterTabelle = QStringLiteral("mitarbeiter");
inline const QString kMitarbeiterDatei = QStringLiteral("Zuordnungen.dat");
inline const QString kAlleGruppen = QStringLiteral("[Alle Gruppen/Teams]");

// The columns of the table after FELD_ID, in record field order.
const QStringList& MitarbeiterSpalten();

// The read statement: every employee, or (group not empty and not beginning
// with "[") those whose groups contain the group text; ordered by name. The
// group is matched literally: % _ \ and ' are escaped.
QString MitarbeiterAbfrage(const vcl::TSQLConnection* bank, const QString& gruppe);

// The records of the lines of Zuordnungen.dat: trimmed, empty lines left out.
QStringList MitarbeiterAusZeilen(const QStringList& zeilen);

// The names of an assignment text "A / B / C": whole names, blanks trimmed,
// empty elements skipped (not the end of the list).
QStringList MitarbeiterNamen(const QString& wert);

// Whether the " / "-joined list names `name` as one whole element, case
// ignored: "Mai" is not in "Maier / Huber".
bool NameInListe(const QString& liste, const QString& name);

// The same test as an SQL condition on column `spalte`, for statements: the
// name is escaped, its LIKE and pattern signs are text; an empty name, and one
// with characters the code page lacks, matches nothing.
QString SqlNameInListe(const vcl::TSQLConnection* bank, const QString& spalte, const QString& name);

// `text` as a REGEXP pattern for a code-page column that matches what QString
// takes as equal with case ignored: each character the set of those that fold
// alike, pattern signs as text. Empty when `text` holds a character the code
// page lacks (no stored value can be it).
QString RegexOhneFall(const QString& text);
// Whether RegexOhneFall(text) would be a pattern too large for the server to compile.
bool MusterZuLang(const QString& text);

// Reads the employees of a group from the table into `liste` (replaced only on
// success). False when not connected or the read failed; `fehler` says why.
bool MitarbeiterLesen(const QString& gruppe, QStringList& liste, QString* fehler = nullptr);

// What the last load of the program-wide list did.
enum class MitarbeiterQuelle { Tabelle, Datei, Keine };

// Loads the program-wide list. Connected: from the table, then the file is
// rewritten (temporary file renamed into place). Not connected, or the read
// failed: from the file, with the system's messages; a failed read keeps the
// list that was loaded and never touches the file.
MitarbeiterQuelle MitarbeiterListeLaden();

// The list as last loaded.
QStringList GeladeneMitarbeiter();

// Hands the loaded list to the order helpers and the number pool. The program
// calls this once at start, before the first load.
void MitarbeiterQuellenInstallieren();

}  // namespace kortavel
