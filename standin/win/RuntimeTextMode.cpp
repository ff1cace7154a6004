// The Windows C runtime's text-mode reading, where there is that runtime.
#include "RuntimeTextMode.h"

#ifdef _WIN32
#include "Windows/RuntimeTextMode.inc"
#endif
