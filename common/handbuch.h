#pragma once
// Turns a manual written as plain text into the PDF the help opens, and writes
// the help topics file from the pages its chapters landed on, so topics and
// pages always agree.
//
// Source (UTF-8): "= Title" once, then chapters, each starting with "# Topic";
// other lines are text, an empty line ends a paragraph. Page 1 is the title
// page, the table of contents ("Inhaltsverzeichnis") starts on page 2, and
// every chapter starts on a page of its own.

#include <QString>

namespace common {

// Writes `pdf` and, when `themen` is not empty, the topics file (Windows-1252)
// with one "Topic ..... page" line per chapter. False and a reason on failure.
// Needs a QGuiApplication (fonts).
bool HandbuchSchreiben(const QString& quelle, const QString& pdf, const QString& themen, QString* fehler = nullptr);

}  // namespace common
