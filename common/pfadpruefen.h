#pragma once
// Folders and files named by the user: PfadPruefen normalises a configured
// folder and falls back to a local one when it cannot be reached;
// AuswahlOrdnerFile lets the user pick a folder or a file.

#include <QString>

namespace common {

// Returned by AuswahlOrdnerFile when the user cancels or picks a file of the wrong type.
inline const QString kAbbruch = QStringLiteral("ABBRUCH");

// modus 1: the folder must exist, else the local folder is used (and created, one
// level); any other modus only normalises. meldung 1 tells the user about a fallback.
// wort names the folder in the messages ("Berichte", "HTML", ...). Folders are
// returned with the platform separator and a trailing "/", except the local
// folder of a fallback, which comes back as given. Failure: message box and "ERROR".
QString PfadPruefen(int modus, int meldung, const QString& wunschPfad, const QString& lokalPfad, const QString& wort);

// typ 1: folder dialog, the chosen folder with a trailing "/". typ 2: file dialog;
// filter = required extension (three characters), one separator, then the
// "Beschreibung|*.ext|..." filter; an empty filter accepts every file. Any other
// typ: the empty text. Cancel or a file of the wrong type: kAbbruch. Failure: message box and "ERROR".
QString AuswahlOrdnerFile(int typ, const QString& startPfad, const QString& filter, const QString& aufforderung);

// "Programme|*.exe|Alle Dateien|*.*" -> "Programme (*.exe);;Alle Dateien (*)".
QString DialogFilter(const QString& pipeFilter);

}  // namespace common
