#pragma once
// Client presence files: one small text file per computer in the shared
// configuration folder ("Client_" + lower-case computer name + ".dat"), through
// which the copies of both programs see who works where. Each program writes
// its own layout over one core that names, writes, counts and lists the files.
// Every running copy of the order program keeps its own block in its computer's
// file, named by its process, so that the count holds every running copy.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace common {

// The computer name as the system reports it (at most 512 characters), lower case.
QString ClientName();
// "Client_" + lower-case computer name + ".dat".
QString ClientDateiName(const QString& computer);

// What the order program's file shows beyond the shared main-window members.
struct ClientWerte {
    QString mitarbeiter;      // employee whose orders the list shows
    QString anzahlAuftraege;  // orders in the loaded list
    QString updatePfad;       // update folder
    QStringList sperren;      // orders whose edit lock this copy holds or may have left stored
};
// Installed by the order program's main window; without one these fields stay empty.
void setClientWerte(std::function<ClientWerte()> quelle);

// Of a presence file's lines, the record that describes its computer in the order
// program's columns (the client tool and type 3 of Clienten), and in the editor's.
// A file both programs wrote holds a block of each; a file only the other program
// wrote is shown in this program's columns, with the fields it lacks empty.
QString ClientZeile(const QStringList& zeilen);
QString ClientZeileEditor(const QStringList& zeilen);
// The order program's records of a presence file, one for each running copy it counts:
// on this computer (`datei` is its file) only copies whose process still runs, elsewhere
// every copy the file names; a file without such a block counts once, with the
// editor's record or its first line; none when every copy it names has ended.
QStringList ClientEintraege(const QString& datei, const QStringList& zeilen);

// The order program's Clienten. Every call first shows the lower-case computer
// name in frm1_lblPCName.
//   0: the computer name          1: writes this copy's block of the file, ""
//   2: number of running copies   3: appends each copy's record (ClientEintraege) to *ziel, number read
//   other: ""
// Failure (unwritable folder, empty file, no target): message box and "". A failure of
// this computer's file while writing (type 1) is told once, in words naming the step and
// the file, after a save beginning with the order stored; the write is tried again
// every two seconds, and at the next use of the file, until it succeeds.
QString Clienten(int typ, QStringList* ziel = nullptr);

// How often a running copy refreshes its presence file (the client pass).
constexpr int kClientAuffrischenMs = 30000;

// The editor's Clienten: 0 the computer name, 1 writes its file and returns its
// path, 2 and 3 as above and rebuild *clientListe ("|name|name|"). The folder
// argument is not used: every file lies in zKonfigPfad.
QString ClientenEditor(int typ, const QString& ordner = QString(), QStringList* ziel = nullptr,
                       QString* clientListe = nullptr);

// The other running copies of the order program on this computer that work as
// `benutzer` (copies started with "-doppel") are the same workstation: their edit
// locks read as this copy's. Each copy names in its block the orders whose lock it
// holds; these are the orders all of them name. nullopt when that is unknown: one
// of them names none (an older copy), so its locks cannot be told from others, or
// the file is there but cannot be read (`unlesbar`), so nothing can be told; or the file
// lost this copy's block (`verloren`: deleted or replaced) a short while ago, so the
// blocks of the others may be missing until they wrote them again.
std::optional<QStringList> SperrenAndererKopien(const QString& benutzer, bool* unlesbar = nullptr,
                                                bool* verloren = nullptr);

// Writes this copy's block anew (with the orders whose lock it holds), quietly;
// false when the file could not be written. Without a configuration folder there
// is nothing to write: true.
bool ClientSperrenSchreiben();

// What failed with this computer's presence file: it could not be read, locked (its
// lock file cannot be made) or written, another program holds its lock (Belegt), or it
// lost this copy's block (Verloren).
enum class ClientDateiSchritt { Lesen, Sperren, Belegt, Schreiben, Verloren };

// Runs `arbeit` while this computer's presence file is locked, so that no copy
// changes its block (names a lock it is about to take) meanwhile. Without a
// configuration folder it runs as it is; false, without running it, when the
// lock could not be had (`fehler`: Belegt or Sperren): another program kept it for two
// seconds, or a copy of this system held it far longer than a write takes.
bool MitClientDateiGesperrt(const std::function<void()>& arbeit, ClientDateiSchritt* fehler = nullptr);

// What failed with this computer's presence file, in the user's words naming the file.
QString ClientDateiFehlerText(ClientDateiSchritt schritt);

// Marks this computer's presence file as alive (its change time becomes now), so
// that the client tool tells running copies from files left behind; writes this
// copy's entries anew when the file or they are missing, or a write of them failed
// before. No message: the client pass calls it quietly.
bool ClientDateiAuffrischen();

// Removes this copy's entries from this computer's presence file (closing the main
// window); the file goes when nothing else is in it. True when the entries are gone
// afterwards.
bool ClientDateiLoeschen();

}  // namespace common
