#pragma once
// Keyword correction of statement texts: lower-case SQL keywords become upper
// case, so that typed statements read alike and pass the read-only check.

#include <QString>

class QObject;

namespace pelsamo {

// The built-in keyword list, a pipe record.
QString SqlBefehleStandard();

// Upper-cases every whole word of `text` that is one of the keywords (pipe
// record, at most the first 99 count), written all in lower case and followed
// by a blank or the end of the text. Quoted literals, quoted names, comments
// and qualified names (after ".") stay as they are. The result is trimmed.
QString SqlSchluesselwoerter(const QString& text, const QString& befehle);

// The same with the main window's keyword list zSQLBefehle (filled with the
// built-in list when it is empty). A single-line edit passed as `edit`
// receives the result; a memo is left alone. Failure: message box and "".
QString SQL_Korrektur(const QString& text, QObject* edit = nullptr);

}  // namespace pelsamo
