// Chooses the operating system's implementation of the text conversions.
#include "TextEncoding.h"

#ifdef _WIN32
#include "Windows/TextEncoding.inc"
#else
#include "Unix/TextEncoding.inc"
#endif
