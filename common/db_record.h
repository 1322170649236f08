#pragma once
// Writing one record of a table from a pipe record of values: insert, update
// the row with the same key, or delete it. The statement is built from the
// table's current column list (without the counter FELD_ID); values are paired
// with the columns by position. One core; the order program's front end is
// below, the editor's in editor/data/db_befehle.h.
//
// Every value is escaped, every name quoted. An insert, update or delete counts
// as written only when it changed exactly one row. A value longer than its
// column is refused before anything is written, with a message naming the
// column (the strict session would refuse it too, less readably). Over a
// latin1 connection a value with characters Windows-1252 lacks is refused the
// same way, the characters named; over a connection that speaks UTF-8 the
// server takes them, or refuses them for a column that cannot hold them. A record that
// was not written is always said in a message, whatever the error-box switch
// says; the switch only keeps away the detail box with the statement.

#include "common/db_protokoll.h"

#include <QString>
#include <QStringView>

class QObject;

namespace vcl {
struct TFieldInfo;
}

namespace common {

struct RecordAuftrag {
    db::Programm programm = db::Programm::Auftraege;
    int modus = 0;            // 1 insert or update, 101 insert only (order program), 5 delete
    int still = 0;            // 1: no command lines for the column read
    int schluesselIndex = 1;  // field of the record that holds the single key's value
    QString tabelle;
    QString schluessel;       // one column name, or a pipe record of key columns ("|a|b|")
    QString daten;            // pipe record of the values
    QObject* ziel = nullptr;  // rich edit for the look-up's lines
    // Receives the column list the record was paired with ("|a|b|"), when it was read.
    QString* spalten = nullptr;
};

// Characters a column of a result can hold: its declared length for text
// columns, 0 where no length applies.
int SpaltenLaenge(const vcl::TFieldInfo& feld);
// The characters of `text` as the server counts them in a column's character set:
// one for each character, also one outside the 16-bit plane (an emoji).
qsizetype ZeichenZahl(QStringView text);
// One line for every value of `daten` (field i + 1 pairs with column i) longer
// than its column (in the server's characters), naming the column; "" when every value fits.
QString ZuLangeWerte(const QStringList& namen, const QList<int>& laengen, const QString& daten);

// One line for every value of `daten` (field i + 1 pairs with column i) holding
// characters Windows-1252 lacks, naming the column and the characters with
// their codes; "" when every value fits.
QString FremdeZeichenWerte(const QStringList& namen, const QString& daten);
// The message that refuses such values (the lines of FremdeZeichenWerte).
QString FremdeZeichenText(const QString& zeilen);

// A byte column (BLOB, VARBINARY, BIT) reads in the order program as "0x" and
// the hex digits of its bytes. Such a value goes back as the bytes it stands
// for: the literal X'..'; empty when `wert` is no such form.
QString BytesLiteral(QStringView wert);
// One line for every value of a byte column in `daten` (`bytes[i]`: the bytes
// column i holds, 0 for no limit, -1 for a column of text) that is no such
// form or longer than its column, naming the column; "" when every value fits.
QString ByteWerteFehler(const QStringList& namen, const QList<int>& bytes, const QString& daten);

// 1 when the record was written (or the mode does nothing), 0 otherwise.
int DB_RecordFunktionKern(const RecordAuftrag& auftrag);

// The order program's record writer. Record modes: 1 insert or update by key,
// 101 insert only, 5 delete by key, any other: nothing (result 1). A "\" in the
// record is stored as byte 166. A single key takes its value from field
// `schluesselIndex` (0 counts as 1); a key list pairs name i with field i.
// In debug mode, and after a failure, the statement is left in
// zTempPfad + "DB_RecordFunktion.txt" and opened.
int DB_RecordFunktion(int modus, int still, int schluesselIndex, const QString& tabelle, const QString& schluessel,
                      const QString& daten, QObject* ziel);

}  // namespace common
