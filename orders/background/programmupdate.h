#pragma once
// Program updates from the update folder and the update server.

namespace kortavel {

// Type 1 installs the files waiting in the update folder, type 5 asks the update
// server for newer versions (true when there are any). Nothing is installed or
// fetched yet: an empty update folder and an unreachable server are the usual case.
bool ProgrammUpdate(int typ);

}  // namespace kortavel
