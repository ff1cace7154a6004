// Chooses the operating system's way of catching Ctrl-C.
#include "Interrupts.h"

#ifdef _WIN32
#include "Windows/Interrupts.inc"
#else
#include "Unix/Interrupts.inc"
#endif
