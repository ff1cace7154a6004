// The host SDK's record of a module that is an MFC extension module: it
// attaches the module to MFC once and ends it on detach.
#pragma once

#include "../mfc/Afx.h"

class CAcExtensionModule {
public:
  CAcExtensionModule() = default;
  CAcExtensionModule(const CAcExtensionModule&) = delete;
  CAcExtensionModule& operator=(const CAcExtensionModule&) = delete;

  BOOL Attached() const { return m_bAttached; }
  HINSTANCE DefaultResourceInstance() const { return m_hDefaultResource; }
  HINSTANCE ModuleResourceInstance() const { return m_hModuleResource; }
  AFX_EXTENSION_MODULE& ModuleState() { return m_module; }

  // Initialises the extension module and joins MFC's chain of libraries;
  // an attached record stays as it is.
  BOOL AttachInstance(HINSTANCE instance) {
    if (m_bAttached) return FALSE;
    m_bAttached = AfxInitExtensionModule(m_module, instance);
    if (m_bAttached) {
      m_hDefaultResource = AfxGetResourceHandle();
      m_hModuleResource = instance;
      // MFC's chain owns the library object and deletes it when the module ends.
      new CDynLinkLibrary(m_module);
    }
    return m_bAttached;
  }

  void DetachInstance() {
    if (!m_bAttached) return;
    AfxTermExtensionModule(m_module);
    m_bAttached = FALSE;
  }

private:
  BOOL m_bAttached = FALSE;
  HINSTANCE m_hDefaultResource = nullptr;
  HINSTANCE m_hModuleResource = nullptr;
  AFX_EXTENSION_MODULE m_module = {FALSE, nullptr, nullptr, nullptr};
};

#define AC_IMPLEMENT_EXTENSION_MODULE(name) CAcExtensionModule name;
