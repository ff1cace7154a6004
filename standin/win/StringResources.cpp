// Modules' string resources.
#include "WinTypes.h"

int LoadStringW(HINSTANCE, UINT, LPWSTR buffer, int bufferMax) {
  // No module of this platform carries a string table yet.
  if (buffer && bufferMax > 0) buffer[0] = 0;
  return 0;
}
