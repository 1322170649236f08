#pragma once
// The program's own window for PDF documents (the manuals): opened at a page,
// with page navigation and a search through the text. Kept apart from the rest
// of the platform layer so that only this library sees Qt PDF.

#include <QString>

class QWidget;

namespace vcl {

// Shows `datei` at `seite` (1 = first page; past the end: the last page) in the
// document's own window: opened on the first call, brought to the front and
// moved to the page on later ones. False when the file is no readable PDF
// document; no window is opened then.
bool PdfAnzeigen(const QString& datei, int seite);

// The open window of `datei`, or nullptr.
QWidget* PdfFenster(const QString& datei);

}  // namespace vcl
