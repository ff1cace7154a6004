// Modules' string tables and LoadStringW, which reads them.
#include "StringResources.h"

#include <map>

namespace {
std::map<HINSTANCE, const STRINGTABLE_ENTRY*>& stringTables() {
  static std::map<HINSTANCE, const STRINGTABLE_ENTRY*> tables;
  return tables;
}
} // namespace

namespace standin {

void registerStringTable(HINSTANCE instance, const STRINGTABLE_ENTRY* table) {
  if (table) stringTables()[instance] = table;
}

void unregisterStringTable(HINSTANCE instance) { stringTables().erase(instance); }

} // namespace standin

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) return 0;
  buffer[0] = 0;
  const auto table = stringTables().find(instance);
  if (table == stringTables().end()) return 0;
  for (const STRINGTABLE_ENTRY* entry = table->second; entry->text; ++entry) {
    if (entry->id != id) continue;
    // As much of the string as fits, always terminated.
    int length = 0;
    while (length < bufferMax - 1 && entry->text[length]) {
      buffer[length] = entry->text[length];
      ++length;
    }
    buffer[length] = 0;
    return length;
  }
  return 0;
}
