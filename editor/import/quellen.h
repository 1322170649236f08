#pragma once
// The import source tables of the import page: per program one row per kind of
// data it kept in files (label, file mask, target table, field count, type,
// subfolder), and the folder and file lookups the page and the run share.
// Old programs ran on Windows: their subfolders are written with "\" and their
// file names in any case, so every lookup here is case-insensitive and turns
// the Windows form into the platform's.

#include <QString>
#include <QStringList>

namespace pelsamo::import {

// The items of the software choice, in order.
QStringList SoftwareListe();

// The import entry records of a software item (pipe records of ten fields,
// padded as stored; readers trim). Empty for an unknown item. For
// "[einzelne Datei]" the one single-file row with the proposed table name.
QStringList QuellTabelle(const QString& software, const QString& vorschlag = QString());

// The program's name of a software item: trimmed, inner blanks become "_".
QString ProgrammName(const QString& software);

// A relative Windows folder ("kunde\konfiguration\") in the platform's form
// ("kunde/konfiguration/"): trailing dots of each part dropped as Windows does
// ("kunde\..." is "kunde/"), empty parts left out.
QString OrdnerPlattform(const QString& windowsOrdner);

// The existing folder under `basis` that `relativ` names, each part matched
// without regard to case; a part that does not exist is kept as written.
// Ends with "/". `basis` must end with "/".
QString OrdnerFinden(const QString& basis, const QString& relativ);

// Does a file name match a mask with "?" and "*" (case ignored; "*.*" matches every name)?
bool MaskePasst(const QString& maske, const QString& name);

// The files of a folder whose names match the mask, sorted without regard to case.
QStringList DateienFinden(const QString& ordner, const QString& maske);

// The file `name` in `ordner`, found without regard to case; empty when there is none.
QString DateiFinden(const QString& ordner, const QString& name);

// The program folder for a software item when no source folder is set: the
// first of <c>\name\, <c>\programme\name\, <d>\name\ that holds name.exe (found
// without regard to case), else <c>\name\. Drive folders end with "/"; an empty one is passed over.
QString ProgrammOrdnerSuchen(const QString& name, const QString& laufwerkC, const QString& laufwerkD);

}  // namespace pelsamo::import
