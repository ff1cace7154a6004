// Chooses the operating system's part of the write signals.
#include "WriteSignals.h"

#ifdef _WIN32
#include "Windows/WriteSignals.inc"
#else
#include "Unix/WriteSignals.inc"
#endif
