#pragma once
// The decisions behind the order list, free of widgets: the statement that
// loads it, the rows of the sample file, and which rows the status view shows.

#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

#include "common/pipefeld.h"

class QWidget;

namespace vcl {
class TComboBox;
class TStringGrid;
class TSQLConnection;
}  // namespace vcl

namespace kortavel {

class TForm1;

inline const QString kAlleMitarbeiter = QStringLiteral("<Alle Mitarbeiter>");
inline const QString kKeinFilter = QStringLiteral("<kein Filter>");
inline const QString kBeispielDatei = QStringLiteral("Beispieldaten_Aufträge.txt");

// The column the list is sorted by: field `spalte` of `spaltenNamen` (the
// order-record column names when empty) when it names a column of table
// auftraege, else "01_Auftragnummer".
QString SortSpalte(const QString& spaltenNamen, int spalte);

// SELECT of the order list: every order, or with an employee other than
// "<Alle Mitarbeiter>" those assigned to (part of field 6) or accepted by
// (field 7) that employee. Without ORDER BY: each row is followed by
// ListeSchluessel(spalte, ...) sort keys (the collation weights of `spalte`, a
// known column, and of the order number) for common::DB_TabelleLesenGeordnet,
// which orders the rows as "ORDER BY spalte, 01_Auftragnummer" would.
// `nummerZiffern`: the order numbers are taken to be digits alone (as the
// program makes them), which weigh as their bytes: the rows bring no weights of
// the order number, whose own column (ListeZiffernSpalte) is the last key.
QString ListeSql(const vcl::TSQLConnection* verbindung, const QString& mitarbeiter, const QString& spalte,
                 bool nummerZiffern = false);

// The sort key columns each row of ListeSql brings: one when the list is sorted
// by the (unique) order number, else two; one fewer with `nummerZiffern`.
int ListeSchluessel(const QString& spalte, bool nummerZiffern = false);

// The column whose bytes are the last key with `nummerZiffern`: the order number.
QString ListeZiffernSpalte();

// Once per process, after the first connection: prepares in the background the
// memory the order list will be read into, for the list and the reload that
// replaces it (twice the table's data size), so the first loads do not map it
// page by page while the user waits. Nothing when the size cannot be asked.
void ListenSpeicherVorbereiten(vcl::TSQLConnection* verbindung);

// The sample orders of the file's lines: of c = min(3, max(2, lines)) the lines
// 1 .. c-1, empty ones left out; an order whose number is in `ungelesen`
// ("|nr|nr|") is marked unread (field 30 "1").
QStringList BeispielAuftraege(const QStringList& zeilen, const QString& ungelesen);

using common::PipeFeld;

// The order number field (as stored, untrimmed) of row r of an order list,
// with only the fields up to it decoded into `puffer`.
QStringView ListenNummer(const vcl::TStringGrid* liste, int r, QString& puffer);

// Status code 1..8 of a status text: its whole text in the status list
// (case ignored); 0 when it is not one of them.
int StatusCode(const QStringList& statusListe, QStringView status);

// What the status view does with one row.
struct ZeilenSicht {
    int code = 0;          // status code 1..8, 0 when the status is not in the list
    bool sichtbar = true;  // height above 0
    bool gezaehlt = false; // counted as shown
};

// The view of one record: hidden when its status is switched off, or when an
// active filter (not "<kein Filter>") is not contained (case-sensitive) in the
// record or, with filterFeld > 0, in that field. Unknown statuses stay visible
// without being counted as shown.
ZeilenSicht ZeileBewerten(QStringView record, const QStringList& statusListe, const std::array<bool, 9>& zeigen,
                          const QString& filter, int filterFeld);

// The status list made ready for loops over stored 8-bit rows: a row's status
// code read from its bytes, without decoding it. The same codes as StatusCode.
class StatusBytes {
public:
    explicit StatusBytes(const QStringList& statusListe);
    // StatusCode of the status field of a stored row in the 8-bit form
    int code(QByteArrayView roh) const;

private:
    std::array<char16_t, 256> gefaltet_;   // each byte's character, case folded
    std::vector<std::u16string> status_;   // status i at i, case folded; 0 unused
};

// The view of a row with no active filter, from its status code alone (as ZeileBewerten).
ZeilenSicht SichtNachStatus(int code, const std::array<bool, 9>& zeigen);

// What the status view needs of a stored row, in one byte worked out while the
// list is read (the record's bytes at hand): its status code, whether it has an
// appointment and whether its status is exactly "Erledigt" or "Storniert" (as
// TerminAufnehmen reads them). kMerkmalUnbekannt: the row must be read itself
// (a record in UTF-16, or a code beyond the mark's room).
namespace merkmal {
inline constexpr quint8 kCode = 0x0F;
inline constexpr quint8 kTermin = 0x10;
inline constexpr quint8 kErledigt = 0x20;
inline constexpr quint8 kStorniert = 0x40;
inline constexpr quint8 kUnbekannt = 0x80;
}  // namespace merkmal
quint8 ListenMerkmal(QByteArrayView roh, const StatusBytes& status);
// TerminAufnehmen of the row the mark belongs to (a mark that is not kUnbekannt).
bool MerkmalTermin(quint8 m, bool ohneErledigt, bool ohneStorniert);

// The text colour of an item of the employee selector (drawing rules, later ones win).
int MitarbeiterFarbe(const QString& eintrag, const QString& benutzer, bool aktiv);

// Background and text colour of a control that has no colour properties (combo boxes).
void Einfaerben(QWidget* w, int hintergrund, int schrift);

// Lets the employee selector draw its items by MitarbeiterFarbe (the user from the form's current user record).
void MitarbeiterZeichnerSetzen(vcl::TComboBox* box, const TForm1* form);

// Leaving the employee selector for another control loads the chosen employee
// (frm1_imgMitarbeiterClick). A message box, another program's window or the
// selector's own drop-down taking the focus for a while is no leaving: the
// question asked on leaving would otherwise be asked again.
void MitarbeiterVerlassenBinden(TForm1* form);

// While one lives, a failed load of the list says first that the order `nummer`
// is stored: the reload that follows a save.
// The order a reload or sort keeps current: the row clicked last while its order
// waits to load, else the order shown.
QString ZielAuftragNummer(const TForm1& f);

// While one lives the list is read again (a reload, a sort). A row clicked before
// and not loaded yet waits with its load until the list is in place: the change
// timer coming in the read's window runs would load the row at its old place in
// the list read meanwhile.
class ListeNeuLesen {
public:
    explicit ListeNeuLesen(TForm1& f);
    ~ListeNeuLesen();
    ListeNeuLesen(const ListeNeuLesen&) = delete;
    ListeNeuLesen& operator=(const ListeNeuLesen&) = delete;
    // The list in place with `zeile` current: the load that waited, or of an order
    // that is not the one shown, comes with the change timer unless the selection
    // handler said no (`darf`); the row clicked before stays the one aimed at for a
    // reload that comes before it is loaded.
    void Gewaehlt(int zeile, bool darf = true);

private:
    TForm1& f_;
    QString geklickt_;
    bool zeileWartete_ = false;
    bool gewaehlt_ = false;
};

// The list row of the order shown before a reload or sort (zAuftragNrAktuell), shown
// when the last order is to stay in sight (oListeLast); -1 when the list lacks it.
// `ersteSichtbare` gets the first row shown before it.
int GezeigterAuftragZeile(TForm1& f, int* ersteSichtbare = nullptr);

}  // namespace kortavel
