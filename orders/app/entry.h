#pragma once
// The start of the order program: one running copy unless " -doppel" permits a
// second, the hand-off to the updater when a new program file waits, then the
// main window and the twelve dialogs and the message loop.

#include <QString>

#include "common/programstart.h"

namespace kortavel {

// The program title: single-instance key, caption of the main window, application title.
inline const QString kProgrammTitel = QStringLiteral("Tavrin_Kortavel 4");

// The update folder as seen before any window exists: [Netzwerk] Update of the
// customer folder's kunde.ini; missing or empty: the program folder + "Update/".
QString UpdateOrdnerLesen(const QString& programmPfad);

// Everything the shared start needs, from the unchanged command line (program
// path, a blank and the arguments), the program folder and the program file name.
common::ProgramStartInfo StartInfo(const QString& kommandozeile, const QString& programmPfad, const QString& exeName);

// The whole run; returns the exit code (always 0).
int RunProgram(int argc, char** argv);

}  // namespace kortavel
