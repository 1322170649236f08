#pragma once
// The query builder's statement: one SELECT composed from the dialog's choices.
// Pure functions, so that every statement the dialog writes can be checked
// without a window. Values are escaped, names quoted, and operators come only
// from the known list.

#include <QString>
#include <QStringList>

#include <array>

namespace vcl {
class TSQLConnection;
}

namespace pelsamo {

// The built-in operator list of the search rows, in the order the lists show it.
QStringList AbfrageOperatoren();
// The canonical spelling of a known operator ("like" -> "LIKE", "" -> "LIKE"),
// or the empty text for anything the builder does not know.
QString OperatorNormiert(const QString& op);
// The word that joins a search row to the rows before it: "OR" or "AND" (any
// case), else the empty text.
QString BedingungNormiert(const QString& wort);

// One search row: field, operator, value and the word joining it to the rows before.
struct SuchZeile {
    QString feld;
    QString op;
    QString wert;
    QString bedingung;  // read for rows 2 and 3
    // The column's character set lacks a character of the value (a latin1 column and
    // "中"): the column is compared as utf8mb4, where the server would refuse to mix them.
    bool fremd = false;
};

struct AbfrageVorgaben {
    QString hochkomma;           // identifier quote, may be empty
    QString tabelle;
    bool alleFelder = true;      // every output field ticked: "*"
    QStringList ausgabeFelder;   // the ticked fields in list order (when not all)
    std::array<SuchZeile, 3> zeilen;
    QString datumFeld, datumVon, datumBis;
    QString zeitFeld, zeitVon, zeitBis;
    bool datumFremd = false, zeitFremd = false;  // as SuchZeile::fremd, for the range values
    QString sortFeld;
    bool absteigend = false;
    QString limit;               // text of the limit list; "[ohne]" and non-numbers mean none
};

struct AbfrageErgebnis {
    QString sql;     // the statement (empty on a refusal)
    QString fehler;  // why it was refused, for the user
    bool ok() const { return fehler.isEmpty(); }
};

// The statement of the choices. Values are quoted for `bank` (static escaping
// without one). In LIKE patterns "%" stays the placeholder the dialog offers,
// while "_" and "\" match themselves. Rows: a row without a field ends the
// rows; a row with an empty value is skipped, except for IS NULL / IS NOT NULL,
// which take no value. Unknown operators or joining words refuse the statement.
// A row whose value its column cannot hold compares the column converted to utf8mb4:
// no row holds such a value, so LIKE and = find none and NOT LIKE finds every
// row with a value, instead of the server refusing the mix of character sets.
AbfrageErgebnis AbfrageBauen(const AbfrageVorgaben& v, const vcl::TSQLConnection* bank = nullptr);

// A search value as a LIKE pattern: "%" stays a placeholder, "_" and "\" are literal.
QString LikeMuster(const QString& wert);

}  // namespace pelsamo
