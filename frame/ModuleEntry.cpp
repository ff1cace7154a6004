// The module's DLL entry: attaches and ends the MFC extension module.
#include "HostSdk.h"

#ifdef FACETRA2007
#include "FacetraApp.h"
#endif

static AFX_EXTENSION_MODULE extensionModule = {FALSE, nullptr, nullptr, nullptr};

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
#ifdef FACETRA2007
    facetraApp().setInstance(instance);
#endif
    if (!extensionModule.bInitialized && AfxInitExtensionModule(extensionModule, instance)) {
      new CDynLinkLibrary(extensionModule);
    }
#ifdef FACETRA2007
    InitAcUiDLL();
#endif
  } else if (reason == DLL_PROCESS_DETACH) {
    if (extensionModule.bInitialized) AfxTermExtensionModule(extensionModule);
  }
  return TRUE;
}
