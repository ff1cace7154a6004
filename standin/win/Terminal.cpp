// Chooses the operating system's implementation of the standard streams.
#include "Terminal.h"

#ifdef _WIN32
#include "Windows/Terminal.inc"
#else
#include "Unix/Terminal.inc"
#endif
