// Chooses the operating system's way of mapping a block.
#include "AddressSpace.h"

#ifdef _WIN32
#include "Windows/AddressSpace.inc"
#else
#include "Unix/AddressSpace.inc"
#endif
