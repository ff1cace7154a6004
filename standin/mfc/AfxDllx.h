// MFC's raw entry hook of an extension module. An extension module includes
// this header once: the hook then runs on process attach before the
// module's static objects are built.
//
// Microsoft's C runtime calls _pRawDllMain before it builds the static
// objects; the MinGW-w64 runtime that the Windows build links has no such
// call. So on every system the module's own constructor of the highest
// priority (101) calls it, which the linker orders before every constructor
// of default priority, the static objects' among them, and which Windows'
// loader runs inside LoadLibraryW, before DllMain. The instance handle is not known
// that early (the loader has not returned it yet); the hook does not need it.
#pragma once

#include "AfxExtensionModule.h"

extern "C" BOOL(WINAPI* const _pRawDllMain)(HINSTANCE, DWORD, LPVOID) = &ExtRawDllMain;

__attribute__((constructor(101))) static void afxRawProcessAttach() {
  _pRawDllMain(nullptr, DLL_PROCESS_ATTACH, nullptr);
}
