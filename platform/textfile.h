#pragma once
// Text files in Windows-1252. Writes go to a temporary file in the target's
// folder and are renamed into place, so a reader never sees half a file; a
// read-only target is reported and left as it is.

#include <QString>
#include <QStringList>

namespace vcl {

// Splits at CRLF, LF or a lone CR; a final line break adds no empty line.
QStringList SplitLines(const QString& text);

// Whole file as text (Windows-1252; a file starting with a UTF-8 BOM is read as UTF-8).
bool ReadTextFile(const QString& path, QString& text, QString* error = nullptr);
bool ReadLines(const QString& path, QStringList& lines, QString* error = nullptr);

// Replaces the file atomically, creating its folder when missing. mode0600 keeps
// the file private to its owner (files holding secrets).
bool WriteTextFileAtomic(const QString& path, const QString& text, QString* error = nullptr, bool mode0600 = false);
// The lines, each ended by CRLF.
bool WriteLinesAtomic(const QString& path, const QStringList& lines, QString* error = nullptr, bool mode0600 = false);
// Raw bytes, same rules.
bool WriteBytesAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr, bool mode0600 = false);

// Appends one line plus CRLF (report and log files); creates file and folder when missing.
bool AppendLine(const QString& path, const QString& line, QString* error = nullptr);

}  // namespace vcl
