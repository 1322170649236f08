#pragma once
// The values of one row of the records page as the record dialog edits them.
// The page keeps each row as one pipe record of carried values
// (common/wertweg.h): bars protected, NULL and bytes marked.

#include <QString>
#include <QStringList>
#include <QStringView>

#include "common/db_record.h"

#include <optional>

namespace vcl {
class TSQLConnection;
struct TFieldInfo;
}  // namespace vcl

namespace pelsamo {

// The carried values of `record` (a row of the records page) for the columns
// `namen`, each exactly as it was read. nullopt when the record has more fields
// than names: no value could be told from the next.
std::optional<QStringList> DatensatzWerte(const QStringList& namen, const QString& record);

// A number typed with a decimal comma in the form the server reads ("1,49" gives
// "1.49"); any other text is returned unchanged.
QString DezimalFuerServer(const QString& text);

// The SQL literal of a typed value for the column `spalte` (named `name` in
// messages): bytes and BIT as hex or bit literals, dates in the server's form,
// decimals with a point, text as typed; escaped. An empty cell (or "0x" in a
// byte column) of a nullable column that cannot hold an empty value (numbers,
// dates, BIT, BINARY(n), spatial values, JSON, UUID, INET4/INET6, an ENUM
// without an empty member: see LeerMoeglich) is NULL; in such a
// column without NULL it is refused as needing a value; the empty text, the
// empty bytes and a SET's empty set stay empty. `typ` is the declared type of
// an ENUM, SET or long text column (SpaltenTyp). The text "(NULL)" is that text, never
// NULL: the caller's NULL box decides NULL. Empty, with `fehler` set, when the
// text cannot be such a value or is too long for the column (counted in the
// server's characters, see ZeichenZahl; bytes of a binary column).
QString EingabeFuerServer(const vcl::TSQLConnection* c, const QString& text, const vcl::TFieldInfo& spalte,
                          const QString& name, QString& fehler, const QString& typ = {});

using common::ZeichenZahl;

// Column `spalte` can hold the empty value: a text (not JSON: `typ` kJsonTyp; not
// the server's UUID, INET4 or INET6, which the client sees as text), bytes of a
// variable length (no BINARY(n), which the server pads with zero bytes; no BIT,
// no spatial value), a SET (the empty set), an ENUM whose declared type `typ`
// names an empty member. An ENUM whose type is not known counts as able: the
// server decides.
bool LeerMoeglich(const vcl::TFieldInfo& spalte, const QString& typ);

// The declared type of column `spalte` of `tabelle` as the server names it
// ("varchar(5)", "enum('a','b')"); kJsonTyp for JSON, also where the server keeps
// it as a long text under a JSON check. Empty when it cannot be read.
inline const QString kJsonTyp = QStringLiteral("json");
QString SpaltenTyp(vcl::TSQLConnection* c, const QString& tabelle, const QString& spalte);

// The declared list of an ENUM or SET column of `tabelle` as the server names it
// ("enum('a','b')"); empty for any other column or when it cannot be read.
QString ListenTyp(vcl::TSQLConnection* c, const QString& tabelle, const QString& spalte);

// The characters of `text` that column `spalte` of `tabelle` cannot hold in its
// character set (asked of the server), each with its code; empty when all fit.
QString FremdeZeichen(vcl::TSQLConnection* c, const QString& tabelle, const QString& spalte, const QString& text);

// Why the server refused a write, for the user: the column it names and, where
// its character set lacks some, those characters of `werte` (per column name, as
// typed; `bytes` marks the binary columns, whose values are 0x and hex digits).
// Lengths are the server's: characters (see ZeichenZahl), bytes of a binary column.
QString WriteFehlerText(vcl::TSQLConnection* c, const QString& tabelle, unsigned nummer, const QString& meldung,
                        const QStringList& spalten, const QStringList& werte, const QList<bool>& bytes = {});

// The index in `spalten` of the one column a refusal of the server (`meldung`) is
// about: the column it names, a generated column, a column's own check; -1 when
// the refusal is about the row (a key, a check of the table, a row not found).
qsizetype WriteFehlerSpalte(const QString& tabelle, const QString& meldung, const QStringList& spalten);

}  // namespace pelsamo
