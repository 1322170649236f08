#pragma once
// The program's own window for PDF documents (the manuals): opened at a page,
// with page navigation and a search through the text. Kept apart from the rest
// of the platform layer so that only this library sees Qt PDF.

#include <QRect>
#include <QString>

class QWidget;

namespace vcl {

// Shows `datei` at `seite` (1 = first page; past the end: the last page) in the
// document's own window: opened on the first call, brought to the front and
// moved to the page on later ones. False when the file is no readable PDF
// document; no window is opened then. Opened while a modal dialog runs, the
// window belongs to that dialog, so it takes input, and keeps the dialog's
// buttons and input fields free.
bool PdfAnzeigen(const QString& datei, int seite);

// Where the window goes for a dialog at `dialog` whose buttons and input fields
// cover `knoepfe` (screen coordinates): beside the dialog when one side has room,
// else over it in the largest area of `bildschirm` they leave free; `wunsch` is
// the size asked for, made smaller to fit.
QRect PdfFensterStelle(const QRect& bildschirm, const QRect& dialog, const QRect& knoepfe, QSize wunsch);

// The open window of `datei`, or nullptr.
QWidget* PdfFenster(const QString& datei);

}  // namespace vcl
