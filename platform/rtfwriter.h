#pragma once
// Our own RTF 1.x writer: saves rich-text logs with each run's font, size,
// colour and style. Text is written in Windows-1252: `\`, `{`, `}` escaped,
// bytes from 0x80 as \'xx, characters outside the code page as \uN?.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace vcl {

class TRichEdit;

// The whole document as an RTF file (\rtf1\ansi\ansicpg1252\deff0, a font table
// of the fonts used, font 0 being the document's default, a colour table of the
// colours used; one \par between paragraphs).
QByteArray RtfFromDocument(const QTextDocument& doc);

// Plain text as RTF body text: escaped, tabs as \tab, line breaks as \par.
QByteArray RtfEscape(const QString& text);

// Writes the rich edit's document to `path` atomically; false and a reason on failure.
bool SaveRichEditAsRtf(const TRichEdit* edit, const QString& path, QString* error = nullptr);

}  // namespace vcl
