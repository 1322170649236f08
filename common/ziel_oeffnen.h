#pragma once
// Folders, files and addresses the programs open for the user with the desktop's program.

#include <QString>

namespace common {

// Opens a folder, document or web address with the desktop's program; a local
// folder or file that is not there, and a target no program here opens, are told
// to the user instead of nothing happening. True when it was handed on.
bool OeffnenOderMelden(const QString& ziel);

}  // namespace common
