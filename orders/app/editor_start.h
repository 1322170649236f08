#pragma once
// Starting the database editor beside the program, with an argument list.

#include <QString>
#include <QStringList>

namespace kortavel {

// The editor's file in the program folder: the Windows name first, then the Linux one
// (any case); empty when neither is there.
QString EditorDatei(const QString& programmPfad);
// The same, but the Linux name when neither exists, so the failed start names it.
QString EditorProgramm(const QString& programmPfad);

// Starts the editor on `tabelle` (-table="..."), with -sqlsuche for its query builder and
// -debug in debug mode; the program is not waited for. False when it could not be started.
bool EditorAufTabelle(const QString& programmPfad, const QString& tabelle, bool sqlSuche, bool debug);

}  // namespace kortavel
