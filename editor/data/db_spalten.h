#pragma once
// The columns of a table as the server defines them, read afresh before every
// change that restates a column (rename, convert), so that nothing of its type,
// null flag, default, collation or extra is lost.

#include <QString>
#include <QStringList>

#include <functional>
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
    // the default as SQL text ('text', 5, uuid(), NULL) where the server tells a literal
    // from an expression (MariaDB's COLUMN_DEFAULT); empty elsewhere
    QString vorgabeSql;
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
// The length a char, varchar, binary or varbinary column is declared with
// ("varchar(40) /*M!100301 COMPRESSED*/" gives 40); -1 for other columns. A
// result's own column length counts one more for a COMPRESSED column.
int DeklarierteLaenge(const SpaltenDef& d);
// A column the server computes (VIRTUAL, STORED, PERSISTENT): no statement
// names it among the columns it writes.
bool IstBerechnet(const SpaltenDef& d);
// A column the server leaves out of SELECT * (INVISIBLE).
bool IstUnsichtbar(const SpaltenDef& d);

// The columns of `tabelle` the server computes, by name, read in one statement
// over `c` (its extra and its expression); empty when there are none.
// `ausdruecke` receives their expressions in the same order, `alle` every
// column of the table in its order. False when the table cannot be read.
bool BerechneteSpalten(vcl::TSQLConnection* c, const QString& tabelle, QStringList& namen,
                       QStringList* ausdruecke = nullptr, QStringList* alle = nullptr);

// The definition after the column name: type, character set and collation
// (`kollation` replaces the present one on character columns), NULL / NOT
// NULL, default, extra, INVISIBLE and comment. Values go through the escaping helper.
// A generated column keeps its expression and its kind (AS (...) VIRTUAL / STORED).
QString SpaltenDefinition(const SpaltenDef& d, const QString& kollation = QString());

// The definition of column `spalte` of `tabelle` after its name, as SHOW CREATE
// TABLE gives it: everything the server keeps of the column (a CHECK, a default
// expression, INVISIBLE ...). nullopt when the table or the column cannot be read.
std::optional<QString> GespeicherteDefinition(const QString& tabelle, const QString& spalte);

// The server's version as one number (10.11.4 gives 101104; 0 when it cannot be
// read); `mariaDb` tells MariaDB from MySQL.
int ServerStand(vcl::TSQLConnection* c, bool* mariaDb = nullptr);

// Whether the server renames a column by ALTER TABLE ... RENAME COLUMN, keeping
// every part of its definition (MariaDB from 10.5.2, MySQL from 8.0).
bool SpalteUmbenennbar(vcl::TSQLConnection* c);

// The statement that renames column `alt` of `tabelle` to `neu` and keeps its
// present definition: RENAME COLUMN where the server has it, else CHANGE with
// the definition `definition` (GespeicherteDefinition) in which the column
// names itself by its new name.
QString UmbenennenSql(vcl::TSQLConnection* c, const QString& tabelle, const QString& alt, const QString& neu,
                      const QString& definition);

// `definition` of column `alt` as it reads once the column is named `neu` (its
// CHECK names the column).
QString DefinitionUmbenannt(const QString& definition, const QString& alt, const QString& neu);

// `definition` of a character column (GespeicherteDefinition) with `kollation` and
// its character set in place of its own: the CHARACTER SET and COLLATE clauses
// of the column go, "CHARACTER SET <cs> COLLATE <kollation>" follows the type.
// Text in quotes, backticks or parentheses (a CHECK, a default expression, the
// values of an enum) stays as it is.
QString DefinitionMitKollation(const QString& definition, const QString& kollation);

// The CHECK clauses of `definition` (GespeicherteDefinition), each from its
// keyword to its closing parenthesis, a blank between them; "" when it has none.
// A CHECK inside quotes or parentheses (a comment, a default expression) is none.
QString DefinitionPruefungen(const QString& definition);

// What the field dialog changes of a column beyond its name and collation.
struct DefinitionAenderung {
    QString typ;                       // the new type ("VARCHAR(40)"); empty: the type stays
    std::optional<bool> nullErlaubt;   // NULL or NOT NULL; unset: stays
    std::optional<bool> autoWert;      // AUTO_INCREMENT on or off; unset: stays
};

// `definition` (GespeicherteDefinition) with only the changes of `a`: everything
// else the server keeps of the column (COMPRESSED, WITHOUT SYSTEM VERSIONING, a
// CHECK, the default, INVISIBLE, the comment) stays as it stands. A type without
// a character set drops the column's; NOT NULL and AUTO_INCREMENT drop DEFAULT NULL.
QString DefinitionGeaendert(const QString& definition, const DefinitionAenderung& a);

// Whether the server's `gespeichert` is the definition `verlangt` (made by
// DefinitionGeaendert): the type as the server writes the one asked for (a
// display width added), the same NULL flag and AUTO_INCREMENT, the rest word
// for word (a default's quotes aside).
bool DefinitionGleich(const QString& verlangt, const QString& gespeichert);

// The clause the server added on its own where `gespeichert` is `verlangt` but
// for it: a DEFAULT literal given to a NOT NULL column asked without a default
// (MariaDB gives a COMPRESSED column DEFAULT ''). "" where the two differ otherwise.
QString VorgabeVomServer(const QString& verlangt, const QString& gespeichert);

// Whether the server now keeps `erwartet` as the definition of `spalte` of
// `tabelle`; `nachher` receives what it keeps (nullopt when the column cannot be
// read). `angleichen`, when given, first puts the read definition into the form
// `erwartet` was made in.
bool DefinitionWieErwartet(const QString& tabelle, const QString& spalte, const QString& erwartet,
                           std::optional<QString>* nachher = nullptr,
                           const std::function<QString(const QString&)>& angleichen = {});

// Whether the table has a primary key.
bool HatPrimaerschluessel(const QString& tabelle);

// Whether a table or view of this name is in the connected database now. False
// also where the server cannot be asked: `fehler` then says why (VerbindungAntwortet).
bool TabelleDa(const QString& tabelle, QString* fehler = nullptr);

// Whether the main connection answers now (a connection the server ended is
// opened again on the way); false with `grund` saying why: German words first
// (a refused reopen names the server's refusal), the server's own text after them.
// common::db::VerbindungLageSatz(0, grund) is the headline of a box about it.
bool VerbindungAntwortet(QString* grund);

}  // namespace pelsamo

namespace pelsamo {

// Whether `spalte` alone identifies a row of `tabelle`: the primary key or a
// unique index of that one column.
bool IstEindeutigerSchluessel(const QString& tabelle, const QString& spalte);

}  // namespace pelsamo
