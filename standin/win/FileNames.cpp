// Chooses the operating system's rules for file names.
#include "FileNames.h"

#ifdef _WIN32
#include "Windows/FileNames.inc"
#else
#include "Unix/FileNames.inc"
#endif
