#pragma once
// The lock of an order lives in its own column 35_SCHUTZ: empty is free, a
// text with the edit-lock marker is an edit lock, any other text a permanent
// protection. Taking an edit lock is one conditional UPDATE judged by its
// affected rows, so of two workstations only one can hold it; releasing clears
// only our own edit lock.
//
// A lock belongs to one user on one computer: the same user on another
// computer is another workstation, for every check and write.
//
// The display, the writes and the may-edit check of the main window are
// TForm1::SchlossFunktionen (auftragssperre.cpp).

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

// The marker that makes a lock text an edit lock.
inline const QString kSperrMarke = QStringLiteral(" - wird zur Zeit bearbeitet");
// Hint of the lock display when there is no lock text.
inline const QString kSchlossHinweisFrei = QStringLiteral("Schreibschutzfunktion / Status Schreibschutz");

enum class SperrArt { Frei, Dauerhaft, Bearbeitung };
SperrArt SperrArtVon(const QString& sperrText);
// A free lock in the table: blanks only (the column compares without trailing blanks).
bool SperreLeer(const QString& sperrText);

// The owner part of a lock text: " > " + user + "  (PC: " + computer + ")", both
// names in their common::NamensForm (characters Windows-1252 lacks as "&#N;").
QString SperrInhaber(const QString& benutzer, const QString& computer);
// Edit lock: stamp + owner + marker + two blanks. Permanent protection: stamp + owner.
QString BearbeitungsSperreText(const QString& stempel, const QString& benutzer, const QString& computer);
QString DauerSchutzText(const QString& stempel, const QString& benutzer, const QString& computer);
// Our own lock, of either kind: the text names this user on this computer.
bool IstEigeneSperre(const QString& sperrText, const QString& benutzer, const QString& computer);

// What the lock display shows (panel frm1_pan1_Schloss, image frm1_img1_Schloss,
// label frm1_lbl1_SchutzInfo) and what modes 0 and 1 return.
struct SchlossAnzeige {
    int ergebnis = 0;      // 0 free, 1 protected, 2 in edit, -1 status lock
    int tag = 0;           // Tag of panel and image
    int panelFarbe = 0;
    int schriftFarbe = 0;  // of the label
    int bild = 0;          // index into frm1_imgSymbole
    QString caption;       // of the label
    QString hinweis;       // hint of panel and image
};
// Modes 0 (the flag says whether the order is protected) and 1 (the record
// says it, the status "Gesperrt" included) of the display.
SchlossAnzeige SchlossZustand(int modus, bool schutz, const QString& record, const QString& benutzer,
                              const QString& computer, bool debug);
// The display after our lock was written (geschrieben) or released.
SchlossAnzeige SchlossNachSchreiben(bool gesetzt, const QString& sperrText);

// May `benutzer` edit the order of `record`? Refusals carry the box to show.
struct BearbeitenEntscheid {
    bool erlaubt = true;
    QString meldung;  // caption "Sicherheitshinweis"
    int flags = 0;    // icon of the box
};
BearbeitenEntscheid DarfBearbeiten(const QString& record, const QString& benutzer, const QString& computer,
                                   bool administrator);
// The refusal of an order whose edit lock another running copy of this
// workstation (`benutzer` on `computer`) holds; `sperrText` as stored, blank while
// that copy has named the order but not yet written its lock.
BearbeitenEntscheid AndereKopieBearbeitet(const QString& nummer, const QString& sperrText, const QString& benutzer,
                                          const QString& computer);
// The refusal when this workstation's presence file failed (`dateiFehler`, from
// common::ClientDateiFehlerText), so that nobody can tell whether another running
// copy holds the order: taking its lock (`aufheben`: releasing it) is refused.
BearbeitenEntscheid KopienUnbekannt(const QString& nummer, const QString& dateiFehler, bool aufheben = false);

// Outcome of taking or releasing a lock in the table.
enum class SperrErgebnis {
    Erhalten,    // taken (or released)
    Belegt,      // another lock stands: nothing was written
    KeineZeile,  // the order has no row yet (a new order before its first save)
    Fehler,      // no connection or a failed statement
};

// Where the lock of an order lives in the database: the connection, the
// identifier quote of the table name (zHochkomma) and, optionally, the rich
// edit that receives the status-log lines.
struct SperrOrt {
    vcl::TSQLConnection* bank = nullptr;
    QString hochkomma = QStringLiteral("`");
    QObject* protokoll = nullptr;
    // the fields' titles as the user sees them (zTAuftrag): a refusal names a field so;
    // "" names the columns
    QString titel = QString();
};

// The order table as named at `ort`, and the condition that picks one order of it.
QString AuftragsTabelle(const SperrOrt& ort);
QString AuftragsNummerGleich(const SperrOrt& ort, const QString& nummer);

// Writes `sperrText` (our edit lock) when the field is empty or already holds
// our edit lock from this user and computer. `vorhanden` receives the lock
// text that stands when the result is Belegt; `fehler` the reason of Fehler;
// `maske` the statement; `vielleichtGeschrieben` whether a write that failed
// may have been stored all the same (its answer was lost): only then may the
// lock stand after a Fehler.
SperrErgebnis BearbeitungsSperreSetzen(const SperrOrt& ort, const QString& nummer, const QString& sperrText,
                                       const QString& benutzer, const QString& computer,
                                       QString* vorhanden = nullptr, QString* fehler = nullptr,
                                       QString* maske = nullptr, bool* vielleichtGeschrieben = nullptr);

// Empties the field only when it holds our edit lock (user and computer), or,
// with `genau`, exactly that lock text (the one this copy wrote: another copy of
// this workstation writes its own); a permanent protection and other users' locks
// stay. Belegt: another text stands (left as it is); Erhalten: released or already free.
SperrErgebnis BearbeitungsSperreFreigeben(const SperrOrt& ort, const QString& nummer, const QString& benutzer,
                                          const QString& computer, QString* vorhanden = nullptr,
                                          QString* fehler = nullptr, QString* maske = nullptr,
                                          const QString& genau = QString());

// Empties the field of one lock we may have left stored: only while it holds
// exactly `sperrText` (our edit lock as written; empty: any edit lock of this
// user and computer), so a lock taken since, by another copy of this
// workstation too, stays. Erhalten also when nothing of it stands any more.
SperrErgebnis SperreGenauFreigeben(const SperrOrt& ort, const QString& nummer, const QString& sperrText,
                                   const QString& benutzer, const QString& computer, QString* fehler = nullptr);

// Every edit lock of this user and computer in the table, released, except on
// the orders `ausser` (held by another running copy of this workstation);
// `nummern` receives the orders it held. False (`fehler`) when the read or the
// write failed.
bool ArbeitsplatzSperrenFreigeben(const SperrOrt& ort, const QString& benutzer, const QString& computer,
                                  QStringList& nummern, QString* fehler = nullptr, const QStringList& ausser = {});

// The lock text of an order as the table holds it; false when there is no
// such row or the statement failed (`fehler` tells which: empty for no row).
// On a cluster the read waits until this node has every committed write.
bool SperrTextLesen(const SperrOrt& ort, const QString& nummer, QString& sperrText, QString* fehler = nullptr);

// A conditional write of an order's row (`schreiben`: its matched rows, -1 on
// failure) that matched nothing is judged by the row as it stands now, read
// causally so a cluster node shows what other workstations wrote: gone
// (KeineZeile), held by a lock text that `passt` refuses (Belegt, the text in
// `vorhanden`), or free for us after all, when the write is sent again a few
// times at most (Fehler when it never matched). A failed write is Fehler.
SperrErgebnis BedingtSchreiben(const SperrOrt& ort, const QString& nummer, const std::function<qint64()>& schreiben,
                               const std::function<bool(const QString&)>& passt, QString* vorhanden = nullptr,
                               QString* fehler = nullptr);

// Where an order whose row has gone went: `archiv` holds its number, or it was
// deleted (also when there is no `archiv`); Unbekannt when `archiv` could not
// be read (`fehler`).
enum class Verbleib { Archiviert, Geloescht, Unbekannt };
Verbleib VerbleibLesen(const SperrOrt& ort, const QString& nummer, QString* fehler = nullptr);
// The text that tells the user the order is gone and where.
// `listeNeu`: the list is read again at once, rather than asking the user to.
QString VerschwundenText(const QString& nummer, Verbleib verbleib, bool listeNeu = false);

// The box of a lock write that failed (`aufheben`: the release, tried again later;
// `fehler` the write's reason says when); `grund` (from SperrFehlerGrund) says what
// the user can do about it. In debug mode it shows the statement.
void SperrFehlerMelden(const QString& nummer, const QString& maske, bool debug, const QString& grund = QString(),
                       bool aufheben = false, const QString& fehler = QString());
// The same box for another statement of an order that failed: `kopf` says what
// failed and what follows from it.
void DbFehlerMelden(const QString& kopf, const QString& maske, bool debug, const QString& grund = QString());
// Why a lock write failed, in words for the user: the database is not ready yet
// or cannot be reached (a connection that is not open counts so); "" when the
// server's text in the status log is all there is. `fehler` the write's reason.
QString SperrFehlerGrund(const vcl::TSQLConnection* bank, const QString& fehler);

// The SQL condition "the lock is free or ours" (our edit lock or our
// protection, this user on this computer), for statements that write an order.
QString SperreFreiOderUnsere(const SperrOrt& ort, const QString& benutzer, const QString& computer);

}  // namespace kortavel
