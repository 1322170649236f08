#pragma once
// Reading import files: the encoding (UTF-8 or Windows-1252), the lines, and
// delimited records with their quoting, the separator found in the first line
// and column names from a title line.

#include <QList>
#include <QString>
#include <QStringList>

namespace pelsamo::import {

struct TextDatei {
    bool ok = false;
    bool utf8 = false;  // decoded as UTF-8 (BOM or clean multibyte sequences), else Windows-1252
    QString text;
};

// The whole file, decoded. ok false when it cannot be read.
TextDatei TextLesen(const QString& pfad);

// The lines of a text (CR LF, LF or a lone CR end a line; a last line break adds no line).
QStringList Zeilen(const QString& text);

// One record of a delimited file.
struct Satz {
    int zeile = 0;       // number of its first line, from 1
    QStringList felder;  // values; quotes of a quoted field removed, unquoted fields trimmed
    bool leer = false;   // the line held nothing at all
    bool offen = false;  // a quoted field was not closed before the end of the file
};

// Splits a text into records at `trenn`. A field that begins with '"' is
// quoted: it ends at the next lone '"', may hold the separator, line breaks and
// doubled quotes ('""' for one '"'). Other fields are taken as they stand.
// With the separator "|" a record written as a pipe record ("|a|b|") has the
// bars at its ends removed first.
QList<Satz> SaetzeLesen(const QString& text, QChar trenn);

// The same, one record at a time, for files too big to hold as records.
class SatzLeser {
public:
    SatzLeser(const QString& text, QChar trenn) : text_(text), trenn_(trenn) {}
    // The next record; false at the end of the text.
    bool Naechster(Satz& s);
    // Characters read so far (for a progress display).
    qsizetype Position() const { return i_; }

private:
    const QString& text_;
    QChar trenn_;
    qsizetype i_ = 0;
    int zeile_ = 1;
};

// The separator of a file found in its first line: the first of tab, "|", ";"
// and "," that occurs there; a null character when none does.
QChar TrennzeichenErkennen(const QString& ersteZeile);

// A column name from a title: blanks become "_", umlauts and "ß" are written
// out, "`", "´" and "/" are dropped, then trimmed.
QString SpaltenName(const QString& titel);

// Column names 1..n: names from the titles where given, "Feld_" + k for the rest.
QStringList SpaltenNamen(const QStringList& titel, int n);

// The first name that occurs twice (case ignored, as the server compares
// column names), or the empty text.
QString DoppelterName(const QStringList& namen);

}  // namespace pelsamo::import
