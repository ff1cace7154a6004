// Modules' string tables. On Windows they are the DLL's resources, compiled
// from its .rc file. Elsewhere a module exports its table under the name
// kStringTableSymbol, and the loader registers it for the module's instance
// handle, where LoadStringW finds it.
#pragma once

#include "WinTypes.h"

#ifndef _WIN32
// One string of a table; a table ends with an entry whose text is null.
struct STRINGTABLE_ENTRY {
  UINT id;
  LPCWSTR text;
};

constexpr const char* kStringTableSymbol = "StringTable";

namespace standin {
void registerStringTable(HINSTANCE instance, const STRINGTABLE_ENTRY* table);
void unregisterStringTable(HINSTANCE instance);
} // namespace standin
#endif
