#pragma once
// The archive run: orders of the main list that match a status and a date
// range move from `auftraege` into `archiv`, each in a transaction of its own
// that re-reads the row and its protection, refuses to overwrite an order the
// archive already holds, and is judged by affected rows. A move cut short (the
// archive table keeps its copy where it takes no part in transactions) is
// finished by the next run: a whole copy of the row needs only the delete.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

class TForm1;

struct ArchivVorgaben {
    QDate von;
    QDate bis;
    QString status;
    bool einzelnFragen = true;   // ask before each order
    bool protokollieren = true;  // statements and failures into the Journal page
    bool ausgeblendete = false;  // also rows hidden in the list
    bool schutzBeachten = true;  // skip orders whose protection field is set
    bool ohneEnde = false;       // also orders without an end date (dated by their opening)
    // Orders an earlier run of the same dialog moved: the list still shows them
    // until it is read again, and they are left out rather than failing as gone.
    QSet<QString> schonVerschoben;
};

// Whether a row of the list is a candidate: status equal, end date present (or
// option), its date (end, else opening; first 10 characters, dd.mm.yyyy; an
// unreadable date counts as `heute`) within von..bis, both included.
bool ArchivZeilePasst(const QString& record, bool ausgeblendet, const ArchivVorgaben& v, const QDate& heute);

// Ungewiss: the answer to the COMMIT was lost and the tables could not be asked.
enum class ArchivUmzug { Verschoben, Geschuetzt, NichtVorhanden, SchonImArchiv, Ungewiss, Fehler };

// Moves one order in one transaction. An edit lock of another workstation
// (another user, or the same user on another computer) keeps the order where it
// is even when the protection is not heeded: its editor would store it again; so
// does an edit lock of this workstation that `andereKopie` (given the lock text)
// says another running copy holds. `protokoll` receives each statement run. A
// value the archive cannot hold is named with its characters in `grund`.
ArchivUmzug ArchivAuftragVerschieben(vcl::TSQLConnection& bank, const QString& nummer, bool schutzBeachten,
                                     const QString& benutzer, const QString& computer, QString* grund,
                                     const std::function<void(const QString&)>& protokoll = {},
                                     const std::function<bool(const QString&)>& andereKopie = {});

struct ArchivErgebnis {
    int gefunden = 0;  // rows of the list that met the criteria
    int archiviert = 0;
    QStringList verschoben;    // numbers of the orders moved
    QStringList fehler;        // "number: reason" of orders that could not be moved
    QStringList uebersprungen; // numbers skipped for their protection or another workstation's edit lock
    QStringList ungewiss;      // numbers whose move lost its answer: whether they moved is not known
    bool abgebrochen = false;
    // The database could not be reached and the connection not be opened again:
    // the run stopped after that order; the rows after it that met the criteria
    // were not tried (also counted in `gefunden`).
    bool verbindungVerloren = false;
    // The server had no room left to write: the run stopped there alike.
    bool speicherVoll = false;
    // The program was asked to end (a signal): the run stopped after the order in hand.
    bool programmEndet = false;
    int nichtVersucht = 0;
};

// The line of the order being examined, readable: its number, title, status
// and subject, each with every character it holds, line breaks as blanks.
QString ArchivPruefText(const QString& record);

// Runs over the rows of the main list (frm1_grd1_Liste) and moves the matching
// orders; asks per order when set (Yes/No/Cancel; Cancel asks whether to end).
// Stops at the first order that fails because the database cannot be reached
// or has no room left to write, and before the next order once the program is
// asked to end. Orders an earlier run moved (`schonVerschoben`)
// are tried again once `auftraege` holds them again.
// `fortschritt` gets the row number and the text of the order being examined.
ArchivErgebnis ArchivLauf(TForm1& f, const ArchivVorgaben& v,
                          const std::function<void(int zeile, const QString& info)>& fortschritt = {});

}  // namespace kortavel
