#pragma once
// Program updates: files waiting in the update folder are installed into the
// program folder at start (type 1); the update server's version file is checked
// for newer files (type 5) and offered files are fetched into the update folder
// (types 3 and 4). The update list update_tk4.txt in the program folder names
// every file that belongs to an update: "|name|(not read)|sub-folder|".

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kortavel {

// Version "major.minor.build" with a four-digit build "MMYY"-like part whose
// last two digits rank before its first two ("1.30.1209" -> 1, 30, 9, 12).
// Compared as a tuple; nullopt when the text is not such a version.
std::optional<std::array<int, 4>> VersionsSchluessel(const QString& version);
// True when `web` is a valid version above `lokal` (an invalid local version counts as oldest).
bool VersionNeuer(const QString& lokal, const QString& web);

// One line of the update list.
struct UpdateZeile {
    QString name;         // file name, no folder
    QString unterordner;  // below the program folder, "" or ending with "/"
};
// Reads the update list. Lines whose name or sub-folder is absolute, holds ".."
// or (for the name) a folder are refused and counted in *abgelehnt.
QList<UpdateZeile> UpdateListeLesen(const QStringList& zeilen, int* abgelehnt = nullptr);
// Is `pfad` a relative path without ".." (backslashes count as separators)?
bool RelativerPfadSicher(const QString& pfad);

// Result of installing the waiting files.
struct EinspielErgebnis {
    int kopiert = 0;
    QStringList fehlgeschlagen;  // targets whose copy failed; their sources stay
};
// Copies each listed file that waits in `updateOrdner` to programmOrdner +
// sub-folder + name (through a temporary file, renamed into place) and deletes
// the waiting file only after its copy succeeded. The program file `exeName` is
// left for the updater; a source that is its own target is skipped.
EinspielErgebnis UpdateEinspielen(const QList<UpdateZeile>& liste, const QString& updateOrdner,
                                  const QString& programmOrdner, const QString& exeName);

// One entry of the version file: "|name|version|dd.mm.yyyy|sha256|".
struct VersionsEintrag {
    QString name;
    QString version;
    QString datumText;
    QDate datum;
    QString sha256;  // may be empty
};
// Entries from line 2 up to the first empty line; throws std::runtime_error on a
// date that is not a date.
QList<VersionsEintrag> VersionsInfoLesen(const QStringList& zeilen);

// The entry of the update offer for one file, or "" when it is not newer.
// `lokalGeaendert` is the local file's last change (invalid when missing).
QString AngebotsEintrag(const VersionsEintrag& e, const QString& exeName, const QString& version,
                        const QDateTime& lokalGeaendert);

// What a web check found on the update server.
struct WebStand {
    bool gelesen = false;      // the version file was fetched and read
    QString adresse;           // where it was fetched from
    int eintraege = 0;         // the files it lists
    bool programm = false;     // it lists the program file
    QString programmVersion;   // its version there ("" when none is given)
    QString programmDatum;     // its date there
};
// The answer to the user's check when nothing newer is offered: what the version
// file holds against the installed version `version`.
QString WebStandText(const WebStand& s, const QString& version);

// The operation of the main window: 1 install waiting files, 2 does a new program
// file wait, 3 fetch every listed file (after asking), 4 fetch the offered files,
// 5 web check (true when something is offered; `stand` receives what it found).
// Shows its own messages. The web check reads the update server's version file
// alone: the update list is needed only to fetch and install files.
bool ProgrammUpdate(int typ, WebStand* stand = nullptr);

}  // namespace kortavel
