#pragma once
// TextRTF: the one writer of every rich-text log (status log, Journal, result
// views of dialogs). Appends one line in its own font, size, colour and style,
// optionally stamped, plus empty lines. Keeps no state.

#include <QString>

class QObject;

namespace common {

// lines: empty lines to append after the text; +100 asks for the stamp prefix
//        (stamp code 12), e.g. 101 = stamped line and one empty line.
// colour: 0x00BBGGRR. size: points, 0 = 8. font: "" = "Courier New".
// style: 0 bold, 1 italic, 2 underline, 3 strike-out, anything else regular.
// target: must be a vcl::TRichEdit; any other object gives false silently.
// Returns true when the line was written; an exception shows a message box
// ("Funktion TextRTF()") and gives false.
bool TextRTF(int lines, int colour, int size, const QString& font, int style, QObject* target, const QString& text);

// A status-log line as the log shows it: a long one (a statement carrying a
// large value) keeps its start and says how many characters were left out.
// Laying out one paragraph of a megabyte takes the window minutes, and again
// for every line added after it.
inline constexpr int kLogZeileMax = 1000;
QString LogZeileGekuerzt(const QString& text);
// Whether a line read back from a log was shortened so (its value is not whole).
bool LogZeileIstGekuerzt(QStringView zeile);

}  // namespace common
