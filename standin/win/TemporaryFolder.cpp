// Chooses the operating system's way of making a unique folder.
#include "TemporaryFolder.h"

#ifdef _WIN32
#include "Windows/TemporaryFolder.inc"
#else
#include "Unix/TemporaryFolder.inc"
#endif
