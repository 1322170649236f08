#pragma once
// The query builder's files: the search presets file another program (or the
// user) writes to hand over a ready search, the operator list file, and the
// SQL command files in which the user keeps statements. Reading never throws:
// a missing, short, malformed or foreign file gives false and a message, and so
// does one marked as UTF-8 that holds bytes which are none.

#include <QList>
#include <QString>
#include <QStringList>

namespace pelsamo {

inline const QString kSuchVorgabenName = QStringLiteral("Pelsamo_SQL_Suchvorgaben.txt");
inline const QString kOperatorListeName = QStringLiteral("Operatoren_DB.txt");

// One preset line: keyword|value|field|condition|operator| (fields trimmed).
struct SuchVorgabe {
    int zeile = 0;  // index of the line in the file, counted from 0
    QString schluessel, wert, feld, bedingung, op;
};

struct SuchVorgaben {
    QString programm;  // line 1
    QString tabelle;   // field 2 of line 2
    QList<SuchVorgabe> vorgaben;  // lines with a known keyword, in file order
};

// The keywords a preset line may start with, spelled exactly.
QStringList SuchVorgabenSchluessel();

// Lines of a presets file. Lines from the third on that start with none of the
// keywords are comments. False (and why) for fewer than two lines or a second
// line without a table.
bool SuchVorgabenAuswerten(const QStringList& zeilen, SuchVorgaben& out, QString& fehler);
// The file itself; false (and why) when it cannot be read or is not a text file.
bool SuchVorgabenLesen(const QString& pfad, SuchVorgaben& out, QString& fehler);

// A preset date dd.mm.yyyy as yyyy-mm-dd; empty when it is no such date.
QString VorgabeDatum(const QString& wert);
// A preset time hh:mm:ss (also h:mm:ss, "." for ":") as hh:mm:ss; empty when it is no time of day.
QString VorgabeUhrzeit(const QString& wert);

// The operators of an operator list file, one a line (an empty line stands
// for LIKE). False (and why) for an unreadable or empty file or a line that is
// no known operator; the caller then keeps the built-in list.
bool OperatorListeLesen(const QString& pfad, QStringList& operatoren, QString& fehler);

// The proposed name of a SQL command file: stamp code 7 (with its two blanks),
// " SQL-Befehl ", the table (file-name-safe characters only) and ".dat".
QString SqlDateiVorschlag(const QString& tabelle);
// A SQL command file's lines; false (and why) when it is missing, unreadable or no text,
// or when it starts with a UTF-8 byte-order mark but holds bytes that are no UTF-8 (named).
// A file that starts with the mark is UTF-8, any other Windows-1252 (the files of older versions).
bool SqlDateiLesen(const QString& pfad, QStringList& zeilen, QString& fehler);
// Writes the lines atomically (CR LF): in Windows-1252 without a mark, as older versions
// wrote them, when it holds every character, else in UTF-8 after a byte-order mark, so a
// statement loads back with every character; false (and why) on failure.
bool SqlDateiSchreiben(const QString& pfad, const QStringList& zeilen, QString& fehler);

}  // namespace pelsamo
