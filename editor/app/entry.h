#pragma once
// The editor's entry: one running copy per workstation, the hand-off to a
// waiting program update, then the windows and the message loop.

#include "common/programstart.h"

namespace pelsamo {

// The refusal shown to a second start.
inline constexpr const char* kBereitsAktiv =
    "Das Programm ist bereits aktiv. Es kann nicht erneut gestartet werden!";

// Title, refusal text, folders and updater names of the editor's start.
common::ProgramStartInfo StartInfo();

// The whole start; returns the exit code (0 in every case).
int RunProgram(int argc, char** argv);

}  // namespace pelsamo
