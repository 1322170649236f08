#pragma once
// The export page's data export: which lines of the export log are data lines
// and how they are written into the text file.

#include <QString>
#include <QStringList>

namespace pelsamo {

// The separator as the page stores it ("TAB" is the text of the choice) as a character text.
QString TrennZeichen(const QString& trenn);

// The data lines of the export log as the text of "Export.txt": only lines with
// "Index " or "Fields " and the separator are kept; the blank and tab that lead a
// log line go, stored line breaks (bytes 143, 144) become CR and LF again, and
// with `immerTab` the separator becomes a tab. With a tab as separator the tabs
// inside a line are the separators and stay. Lines end with CR LF.
QString ExportDatenText(const QStringList& logZeilen, const QString& trenn, bool immerTab);

}  // namespace pelsamo

namespace pelsamo {

// A result grid as text, one line per grid row (title row included): the row
// number column ("Nr." in the title) and the fields of the row's pipe record
// (`records[r]`, the title record for row 0), each followed by the separator;
// lines end with CR LF.
QString GitterText(const QStringList& records, const QString& trenn);

// The support mail of the help menu as a mailto address; subject and body percent-encoded
// (line breaks as %0D%0A).
QString MailAdresse(const QString& programm, const QString& version);

}  // namespace pelsamo
