#pragma once
// The export page's data export: which lines of the export log are data lines
// and how they are written into the text file.

#include <QString>
#include <QStringList>

namespace pelsamo {

// The separator as the page stores it ("TAB" is the text of the choice) as a character text.
QString TrennZeichen(const QString& trenn);

// The data lines of the export log as the text of "Export.txt": the title line
// ("Fields ") and the row lines ("Index " + number), each directly followed by the
// separator, lose that prefix and the blank and tab that lead a log line; pipe records
// lose their outer pipes, so the fields stand between separators as with any other
// separator. Tabs inside the fields go unless the tab is the separator; with `immerTab`
// the separator becomes a tab. Lines end with CR LF.
// Every value is written as common::WertGetrennt writes separated text: NULL as the
// empty field, the empty text as "" (the log shows them so).
// `gelesen`: the values of the data lines as read, in the carried form of
// common/wertweg.h, one entry per "Fields" or "Index" line of `logZeilen` in their
// order. Their line breaks go into the file as they are,
// inside quotes, so that the file reads back value for value: the log shows a line
// break as the byte 143 or 144, which a stored byte 143 or 144 also is. Without
// them (or when they do not match the lines), the values as the log shows them;
// a line the log shows shortened then gives no text and `fehler` says why.
QString ExportDatenText(const QStringList& logZeilen, const QString& trenn, bool immerTab,
                        const QList<QStringList>* gelesen = nullptr, QString* fehler = nullptr);

// Appends one line of "Export.txt" to `text`: the values (carried form, as
// ExportDatenText takes them) separated by `aus`, a pipe record with its bars,
// an empty line as "", ended by CR LF.
void ExportZeileAnhaengen(QString& text, const QStringList& werte, const QString& aus);

// True when a mask restricts its rows: WHERE, HAVING or LIMIT as a word outside quoted
// literals, quoted names and comments.
bool MaskeGefiltert(const QString& maske);

}  // namespace pelsamo

namespace pelsamo {

// A result grid as text, one line per grid row (title row included): the row
// number column ("Nr." in the title) and the fields of the row's pipe record
// (`records[r]`, the title record for row 0, bars in values protected as
// common::PipeWertGeschuetzt writes them), each followed by the separator and
// protected as common::WertGeschuetzt writes values; lines end with CR LF.
// `getragen`: the records hold carried values (common/wertweg.h), whose NULL is
// written as the record dialog's clipboard rows write it (ZwWert).
QString GitterText(const QStringList& records, const QString& trenn, bool getragen = false);

// The support mail of the help menu as a mailto address; subject and body percent-encoded
// (line breaks as %0D%0A).
QString MailAdresse(const QString& programm, const QString& version);

}  // namespace pelsamo
