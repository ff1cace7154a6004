// Chooses the operating system's implementation of module loading.
#include "DynamicLibrary.h"

#include "Unix/DynamicLibrary.inc"
