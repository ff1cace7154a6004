// Extension-module records and MFC's chain of libraries.
#include "AfxExtensionModule.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CDynLinkLibrary*>& libraryChain() {
  static std::vector<CDynLinkLibrary*> chain;
  return chain;
}
} // namespace

HINSTANCE AfxGetResourceHandle() {
  // The host's own resources: this stand-in has none apart from the modules'.
  return nullptr;
}

extern "C" BOOL WINAPI ExtRawDllMain(HINSTANCE, DWORD, LPVOID) {
  // MFC saves its module state's lists of classes here, before the extension
  // module's static objects add to them; this MFC keeps no such lists.
  return TRUE;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (state.bInitialized) return TRUE;
  if (!hModule) return FALSE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.pFirstSharedClass = nullptr;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  if (!state.bInitialized) return;
  auto& chain = libraryChain();
  std::vector<CDynLinkLibrary*> owned;
  for (CDynLinkLibrary* each : chain) {
    if (each->m_hModule == state.hModule) owned.push_back(each);
  }
  for (CDynLinkLibrary* each : owned) delete each;
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL)
    : m_hModule(state.hModule), m_hResource(state.hResource) {
  libraryChain().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  auto& chain = libraryChain();
  chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

int CDynLinkLibrary::ChainLength() { return static_cast<int>(libraryChain().size()); }
