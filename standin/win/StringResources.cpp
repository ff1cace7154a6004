// Modules' string tables: on Windows the system's LoadStringW reads them from
// a DLL's resources; elsewhere the stand-in keeps them.
#include "StringResources.h"

#ifndef _WIN32
#include "Unix/StringResources.inc"
#endif
