#pragma once
// The columns of a table as the server defines them, read afresh before every
// change that restates a column (rename, convert), so that nothing of its type,
// null flag, default, collation or extra is lost.

#include <QString>
#include <QStringList>

#include <optional>

namespace vcl {
class TSQLConnection;
}
#include <vector>

namespace pelsamo {

struct SpaltenDef {
    QString name;
    QString typ;        // full column type, e.g. "varchar(20)", "int(11) unsigned"
    QString kollation;  // empty for columns without a character set
    bool nullErlaubt = true;
    bool vorgabeNull = true;  // the server reports no default text (NULL)
    QString vorgabe;          // the default as the server shows it (unquoted)
    QString extra;            // "auto_increment", "on update current_timestamp()" ...
    QString kommentar;
    QString schluessel;       // PRI, UNI, MUL or empty
    QString ausdruck;         // a generated column's expression as the server keeps it
};

// The standard collations the editor offers; nothing else is ever put into a statement.
const QStringList& Kollationen();
bool KollationErlaubt(const QString& kollation);

// The columns of `tabelle` in their order (SHOW FULL COLUMNS on the main
// connection); nullopt when the table cannot be read.
std::optional<std::vector<SpaltenDef>> SpaltenLesen(const QString& tabelle, QString* fehler = nullptr);

// Character columns (char, varchar, the text types, enum, set) carry a collation.
bool IstZeichenSpalte(const SpaltenDef& d);
// A column the server computes (VIRTUAL, STORED, PERSISTENT): no statement
// names it among the columns it writes.
bool IstBerechnet(const SpaltenDef& d);

// The columns of `tabelle` the server computes, by name, read in one statement
// over `c` (its extra and its expression); empty when there are none.
// `ausdruecke` receives their expressions in the same order, `alle` every
// column of the table in its order. False when the table cannot be read.
bool BerechneteSpalten(vcl::TSQLConnection* c, const QString& tabelle, QStringList& namen,
                       QStringList* ausdruecke = nullptr, QStringList* alle = nullptr);

// The definition after the column name: type, character set and collation
// (`kollation` replaces the present one on character columns), NULL / NOT
// NULL, default, extra and comment. Values go through the escaping helper.
// A generated column keeps its expression and its kind (AS (...) VIRTUAL / STORED).
QString SpaltenDefinition(const SpaltenDef& d, const QString& kollation = QString());

// Whether the table has a primary key.
bool HatPrimaerschluessel(const QString& tabelle);

// Whether a table or view of this name is in the connected database now.
bool TabelleDa(const QString& tabelle);

}  // namespace pelsamo

namespace pelsamo {

// Whether `spalte` alone identifies a row of `tabelle`: the primary key or a
// unique index of that one column.
bool IstEindeutigerSchluessel(const QString& tabelle, const QString& spalte);

}  // namespace pelsamo
