#pragma once
// The editor's one way to carry a value from the server to its grids and back
// to a write. A grid holding database values keeps each row as one pipe record
// whose fields are the values' carried form:
//  - text as decoded from the connection, every character as it is, its bars
//    protected (PipeWertGeschuetzt);
//  - NULL as kPipeFlucht 'N', apart from the empty text (the empty field);
//  - the bytes of a binary or BIT column as kPipeFlucht 'x' and their hex digits;
//  - dates as dd.mm.yyyy, a zero date as 00.00.0000.
// Each output turns a field into its own form by one function below.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

class QObject;

namespace vcl {
class TSQLConnection;
class TSQLQuery;
class TSQLWerte;
struct TFieldInfo;
}  // namespace vcl

namespace common {

// A column whose values are bytes, not text: binary strings and BLOBs, BIT.
bool SpalteBytes(const vcl::TFieldInfo& f);
// BIT(n).
bool SpalteBit(const vcl::TFieldInfo& f);
// Text columns (CHAR, VARCHAR, TEXT, JSON): their empty value is a value, not NULL.
bool SpalteText(const vcl::TFieldInfo& f);

// Per result column: read as a date (the grids show dd.mm.yyyy).
std::vector<bool> DatumSpalten(const vcl::TSQLQuery& q);

// Value i of the current row in the carried form.
QString WertGetragen(const vcl::TSQLQuery& q, int i);
// The same for a value copied out of its row (`null`: NULL), read as `werte` reads its column.
QString WertGetragen(const vcl::TSQLWerte& werte, int i, QByteArrayView roh, bool null);
// The current row from field `ab` on as the record "|f|f|...|" of carried
// values, in a grid's compact form. `datum` from DatumSpalten.
QByteArray ZeileGetragen(const vcl::TSQLQuery& q, int ab, const std::vector<bool>& datum);

// The carried form of bytes, of NULL.
QString WertAusBytes(QByteArrayView bytes);
QString WertNull();

bool WertIstNull(QStringView feld);
bool WertIstBytes(QStringView feld);
// The bytes of a carried byte value (empty for any other).
QByteArray WertBytes(QStringView feld);

// Screen: NULL as "(NULL)", bytes as 0x and their hex digits, text as it is.
QString WertAnzeige(QStringView feld);
inline const QString kNullAnzeige = QStringLiteral("(NULL)");
// A record of carried values with NULL and bytes as the screen shows them,
// bars still protected: what a search over a grid's records compares, so it
// finds what the grid shows (a search text protected with PipeWertGeschuetzt).
QString RecordAnzeige(QStringView record);
// Clipboard and files (TXT/CSV, Export page; HTML and RTF escape this): NULL
// as the empty text, bytes as 0x and their hex digits, text as it is.
QString WertText(QStringView feld);
// Separated text, whatever the separator (CSV, TAB, the bar of pipe records: every
// such file of the editor, the Export page's too): NULL as the empty field, the
// empty text as "", any other value as WertGeschuetzt protects it against `trenn`.
QString WertGetrennt(QStringView feld, QStringView trenn);
// The same for a value given as text, NULL when `null`.
QString TextGetrennt(const QString& text, bool null, QStringView trenn);
// RTF documents: NULL as "(NULL)" in grey italics, as the screen shows it (colour 1
// of the document's colour table, kRtfNullFarben); text as it is.
inline const QByteArray kRtfNull = QByteArrayLiteral("{\\i\\cf1 (NULL)}");
inline const QByteArray kRtfNullFarben = QByteArrayLiteral("{\\colortbl ;\\red128\\green128\\blue128;}");
// The SQL literal of a carried value: NULL, X'..' for bytes, else escaped text.
QString WertSql(const vcl::TSQLConnection* c, QStringView feld);
// The condition behind a column name that finds the carried value: " = v" or " IS NULL".
QString WertBedingung(const vcl::TSQLConnection* c, QStringView feld);

// Whether a grid's records hold carried values (set by the reader that fills
// it); outputs give protected values back only for such a grid.
void GitterWerteGetragen(QObject* gitter, bool getragen);
bool WerteGetragen(const QObject* gitter);

}  // namespace common
