#pragma once
// The work behind the client tool: the list of running copies from the
// presence files, the distribution of update files into the users' program
// folders and the report of the users' settings files. No widgets here.

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kortavel {

// A presence file not refreshed for this long belongs to a copy that ended
// without removing it (the client pass of every running copy refreshes its own).
inline constexpr qint64 kClientVeraltetSekunden = 10 * 60;

struct ClientListe {
    QStringList zeilen;  // the order program's record of each running copy in a live file, in folder order
    QStringList veraltet;  // the same of each stale file
};
// Reads the presence files "Client_*.dat" of `ordner` (common::ClientEintraege).
ClientListe ClientDateienLesen(const QString& ordner, const QDateTime& jetzt);
// Grid record of row n: "|" + n + line, program version and program folder in lower case.
QString ClientRecord(int nr, const QString& zeile);

// Whether two paths name the same existing file (links and case resolved).
bool GleicheDatei(const QString& a, const QString& b);

// One copy operation's lines for the log, and its counts.
struct VerteilErgebnis {
    QStringList log;
    int kopiert = 0;
    int fehlgeschlagen = 0;
};
// Step 1: every file named in the update list from `quelle` into `updateOrdner`.
// Names that are absolute or hold ".." are refused; a source that is its own
// target is skipped.
VerteilErgebnis QuelldateienHolen(const QString& quelle, const QString& updateOrdner, const QStringList& updateListe);

// Update folder of a user's program copy below `userPfad`: u/T/Update/ or
// u/Tavrin/T/Update/; "" when neither exists (`versucht` gets the last place tried).
QString UserUpdateOrdner(const QString& userPfad, const QString& user, const QString& titelT, QString* versucht);
// Step 2: each file of `dateien` (in `quelle`) that the update list names goes
// into the update folder of each user; failures are counted and logged.
VerteilErgebnis UpdatesVerteilen(const QString& quelle, const QStringList& dateien, const QString& userPfad,
                                 const QStringList& user, const QString& titelT, const QStringList& updateListe);

// A line of a user's settings file for the report: "=" becomes a tab; the
// values of passwords and scrambled keys are masked.
QString BerichtsZeile(const QString& abschnitt, const QString& zeile);
// The lines of one settings file for the report; `nurNetzwerk` keeps the
// section [Netzwerk] only (up to the next empty line or the end).
QStringList EinstellungenBericht(const QStringList& zeilen, bool nurNetzwerk);

// Where a tab of the client tool draws: its picture (image 47 "User", 46 "Update"
// of the main window's list; -1 none) 5 right and 4 down from the tab's corner,
// 16 pixels square, its caption in the rest of the tab (22 pixels left, 5 right
// taken off) 7 down. The list's pictures are larger: drawn at their own size they
// would reach out of the tab and under the caption.
struct ClientReiter {
    int bild = -1;
    QRect bildFlaeche;
    QRect text;
};
ClientReiter ClientReiterZeichnung(int seite, const QRect& tab, bool bilderDa);

}  // namespace kortavel
