// Chooses the operating system's huge-page request.
#include "HugePages.h"

#ifdef _WIN32
#include "Windows/HugePages.inc"
#else
#include "Unix/HugePages.inc"
#endif
