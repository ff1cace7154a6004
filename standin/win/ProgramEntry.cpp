// Chooses the operating system's entry point; built into each program.
#include "ProgramEntry.h"

#ifdef _WIN32
#include "Windows/ProgramEntry.inc"
#else
#include "Unix/ProgramEntry.inc"
#endif
