#pragma once
// The columns of a table as the server defines them, read afresh before every
// change that restates a column (rename, convert), so that nothing of its type,
// null flag, default, collation or extra is lost.

#include <QString>
#include <QStringList>

#include <optional>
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
};

// The standard collations the editor offers; nothing else is ever put into a statement.
const QStringList& Kollationen();
bool KollationErlaubt(const QString& kollation);

// The columns of `tabelle` in their order (SHOW FULL COLUMNS on the main
// connection); nullopt when the table cannot be read.
std::optional<std::vector<SpaltenDef>> SpaltenLesen(const QString& tabelle, QString* fehler = nullptr);

// Character columns (char, varchar, the text types, enum, set) carry a collation.
bool IstZeichenSpalte(const SpaltenDef& d);
// A generated column cannot be restated from its listing.
bool IstBerechnet(const SpaltenDef& d);

// The definition after the column name: type, character set and collation
// (`kollation` replaces the present one on character columns), NULL / NOT
// NULL, default, extra and comment. Values go through the escaping helper.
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
