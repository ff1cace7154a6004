// Module loading: what both systems share, and the choice of the system's calls.
#include "DynamicLibrary.h"

#ifdef _WIN32
#include "Windows/DynamicLibrary.inc"
#else
#include "Unix/DynamicLibrary.inc"
#endif

namespace standin {

DynamicLibrary::~DynamicLibrary() { close(); }

} // namespace standin
