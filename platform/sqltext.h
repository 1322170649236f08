#pragma once
// The one place where SQL text gets its values, names and patterns: every value
// taken from users, files or records goes through SqlValue, every table or
// column name through SqlIdent, every LIKE pattern piece through SqlLike.

#include <QString>
#include <QStringList>

namespace vcl {

class TSQLConnection;

// Static escaping of \0 \n \r \ ' " and Ctrl-Z for a literal between single quotes.
QString SqlEscape(const QString& value);

// The quoted literal '...' of a value. With an open connection the client
// library escapes it for that connection; otherwise SqlEscape is used.
QString SqlValue(const TSQLConnection* connection, const QString& value);

// A table or column name between `quote` (inner quote characters doubled).
// With an empty quote (a setting left blank) the name stays bare when it is a
// plain word ([A-Za-z0-9_$äöüÄÖÜß], not only digits, no reserved word) and is
// put between backticks otherwise.
QString SqlIdent(const QString& name, const QString& quote = QStringLiteral("`"));

// A piece of a LIKE pattern that matches the text literally: \ % _ get a
// backslash, the server's default ESCAPE character. Wrap the result, with any
// wildcards of your own, in SqlValue:  "LIKE " + SqlValue(c, "%" + SqlLike(t) + "%").
QString SqlLike(const QString& text);

// An expression's characters as the bytes of their UTF-8, whatever the
// character set of its column: compared with BINARY of a value sent over the
// utf8mb4 connection byte for byte (case, accents and blanks at the end count):
//   SqlUtf8Bytes(SqlIdent(c)) + " LIKE BINARY " + SqlValue(c, ...)
QString SqlUtf8Bytes(const QString& ausdruck);

// True only for one statement whose first keyword (after blanks and comments)
// is SELECT or SHOW; a trailing ';' is allowed, a second statement is not.
// Executable comments (/*! ... */) and SELECT ... INTO OUTFILE/DUMPFILE are refused.
bool IsSingleReadStatement(const QString& sql);

// Whether `words` stand one after the other in `sql` as words of the statement
// itself (blanks and comments between them), not inside a literal, a quoted
// name or a comment; case does not count. SqlHasKeywords(sql, {"FOR", "SYSTEM_TIME"}).
bool SqlHasKeywords(const QString& sql, const QStringList& words);

// The statements of an SQL script, split at the ';' outside literals, quoted
// names and comments; empty and comment-only pieces are left out.
QStringList SqlStatements(const QString& script);

}  // namespace vcl
