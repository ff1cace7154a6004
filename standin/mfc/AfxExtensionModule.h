// MFC's extension-module records for modules that share the host's MFC.
#pragma once

#include "AfxMessageMap.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
  CRuntimeClass* pFirstSharedClass;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// MFC's raw entry hook for extension modules (see AfxDllx.h).
extern "C" BOOL WINAPI ExtRawDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// The resource handle that MFC's current module state holds.
HINSTANCE AfxGetResourceHandle();

// A module's entry in MFC's chain of libraries; it lives until the module's
// extension record is ended.
class CDynLinkLibrary : public CCmdTarget {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;

  // How many libraries the chain holds now.
  static int ChainLength();
};
