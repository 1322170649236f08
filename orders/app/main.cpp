/*
 * Passes the arguments to RunProgram and exits with its result.
 */
#include "orders/app/entry.h"

int main(int argc, char** argv) { return kortavel::RunProgram(argc, argv); }
