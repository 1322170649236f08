/*
 * Hands the process arguments to RunProgram and exits with its result.
 */
#include "editor/app/entry.h"

int main(int argc, char** argv) { return pelsamo::RunProgram(argc, argv); }
