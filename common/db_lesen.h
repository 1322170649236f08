#pragma once
// Reading a statement's rows on the main query lzQuery and delivering them by
// read mode: a listing in a rich edit, pipe records in a string grid or a
// string list, field names, one text of values, or field metadata.
//
// One core (DB_TabelleLesenKern) does the work; each program has its own front
// end with its own mode table: common::DB_TabelleLesen for the order program
// (below), pelsamo::DB_TabelleLesen for the editor (editor/data/db_lesen.h).
//
// Result sentinels: "db_fehler" (no connection; nothing ran), "sql_befehl?"
// (empty statement), "sql_error" (the statement or its delivery failed; the
// target is left as it was), "Felddaten_OK" (field list written).
// Count text: "|" + records + "|" + fields + "||".

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

class QObject;

namespace vcl {
class TSQLConnection;
class TSQLQuery;
}

namespace common {

// The target of a read: a component (rich edit, string grid, list box) or a string list.
class DbZiel {
public:
    DbZiel() = default;
    DbZiel(std::nullptr_t) {}
    DbZiel(QObject* objekt) : objekt_(objekt) {}
    DbZiel(QStringList* liste) : liste_(liste) {}
    // A listing into `objekt` that hands the values of every row it shows (the
    // names first) to `werte`, row by row, as text, or in the carried form of
    // common/wertweg.h where the read mode keeps NULL apart (the names protected
    // so). With `zeilenMax` at 0 or above the listing shows only that many rows
    // and then one line for the rest: a long result would fill the log with more
    // text than its file, and take much longer to lay out than to read.
    using WerteAbnehmer = std::function<void(const QStringList& werte)>;
    // Every row of the result as the query holds it (index -1: the names, before the
    // first row), whether or not the listing shows or logs it; false stops the read
    // there (the read then returns kGestoppt).
    using ZeilenAbnehmer = std::function<bool(const vcl::TSQLQuery& q, qint64 index)>;
    DbZiel(QObject* objekt, WerteAbnehmer werte, qint64 zeilenMax = -1, ZeilenAbnehmer zeilen = {})
        : objekt_(objekt), werte_(std::move(werte)), zeilen_(std::move(zeilen)), zeilenMax_(zeilenMax) {}
    QObject* objekt() const { return objekt_; }
    QStringList* liste() const { return liste_; }
    const WerteAbnehmer& werte() const { return werte_; }
    const ZeilenAbnehmer& zeilen() const { return zeilen_; }
    qint64 zeilenMax() const { return zeilenMax_; }

private:
    QObject* objekt_ = nullptr;
    QStringList* liste_ = nullptr;
    WerteAbnehmer werte_;
    ZeilenAbnehmer zeilen_;
    qint64 zeilenMax_ = -1;
};

// What a read delivers.
enum class Lieferung {
    Nichts,         // the statement only runs
    Listing,        // lines in a rich edit
    Gitter,         // one pipe record per row in column 0 of a grid, from row 1
    NamenSpalte,    // names in column 0, rows 1.. (order program)
    NamenZeile,     // names in row 0, columns 1.. (editor)
    ErsterRecord,   // the first record as one text (order program)
    RecordJeFeld,   // field k taken from record k (editor)
    AlleRecords,    // every record, each begun with the separator (order program)
    LetzterRecord,  // the last record, begun with the separator (editor)
    Zeilen,         // one pipe record per row appended to a string list
    Felddaten,      // field metadata into a list box, or the "°" text
    Feldnamen,      // the field names as one text
};

struct LeseArt {
    Lieferung lieferung = Lieferung::Nichts;
    bool ohneErsteSpalte = false;  // leave out result column 0 (the identifier FELD_ID)
    bool nextData = false;         // "NEXT_DATA:" after each record, the count at the end
    bool nurErstesFeld = false;    // a string-list line keeps only its first field, trimmed
    bool typNamen = false;         // field metadata with type names
    bool editorFelddaten = false;  // null flag of field k on record k; last item without leading "|"
    bool gespeichert166 = false;   // the stored byte 166 reads as a backslash on every connection (order program)
    bool nullApart = false;        // listing: NULL apart from the empty text, the values kept carried (editor)
};

inline const QString kDbFehler = QStringLiteral("db_fehler");
inline const QString kSqlBefehl = QStringLiteral("sql_befehl?");
inline const QString kSqlError = QStringLiteral("sql_error");
inline const QString kFelddatenOk = QStringLiteral("Felddaten_OK");
// A listing whose row taker stopped it before the last row.
inline const QString kGestoppt = QStringLiteral("gestoppt");

// True for the three sentinels that mean "nothing was read".
bool IstLeseFehler(const QString& ergebnis);

// Why the last read of the core failed (server message, lost connection, ...),
// empty after a read that worked. For callers that report a failed load themselves.
QString LetzterLeseFehler();

// The core of both readers. layout 1: listing lines without the leading tab and
// no statement line for a single record.
QString DB_TabelleLesenKern(const LeseArt& art, int layout, const QString& sql, const QString& trenn, DbZiel ziel);

// The rows of a SELECT on a connection of the caller's own, as pipe records in
// the shape of read mode 22 (result column 0 left out). Touches no window and
// no shared state, so a worker thread may call it with a connection it alone
// uses. False with `fehler` set when the statement or its delivery failed.
bool PipeRecordsAbfragen(vcl::TSQLConnection& bank, const QString& sql, QStringList& records, QString* fehler);

// The current row of a streamed result from field `ab` on as the pipe record
// "|v1|v2|...|" in a grid's compact 8-bit form: the delivered bytes (Windows-1252,
// byte 166 back to "\\"), dates (datum[i]) in the query's text form. `trimmen`
// drops blanks and control characters at both ends.
QByteArray PipeZeileKompakt(const vcl::TSQLQuery& q, int ab, const std::vector<bool>& datum, bool trimmen);

// A value of an order record in the order program's stored form: byte 166 as a
// backslash, a "|" another program stored as a typed one (byte 166), so the
// value keeps its field.
QString WertImRecord(QString wert);

// The order program's reader. Read modes:
//  1 listing (rich edit)        2 / 22 grid (22 without column 0)   3 names in column 0 of a grid
//  4 first record (text)        5 / 55 all records (55 without column 0)
//  56 / 57 as 55 / 5 with "NEXT_DATA:" after each record and the count at the end
//  6 / 66 string list (66 without column 0)   67 string list, the second column only
//  10 / 11 field metadata (11 with type names)   40 / 42 field names (42 without the first)
//  any other: the statement only runs; the count text.
// Separator: "" = zImportTrenn, "TAB" = tab; modes 2, 22, 3, 6, 66, 67, 10, 11 use "|".
QString DB_TabelleLesen(int modus, int still, const QString& sql, const QString& trenn, DbZiel ziel);

// The read modes of the order program as core arguments.
LeseArt LeseArtAuftraege(int modus);

}  // namespace common
