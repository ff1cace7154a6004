// The module's DLL entry: attaches and ends the MFC extension module.
#include "HostSdk.h"

#ifdef FACETRA2007
#include "FacetraApp.h"
#include "MfcRawEntryHook.h"
#endif

static AC_IMPLEMENT_EXTENSION_MODULE(theExtensionModule)

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
#ifdef FACETRA2007
    theArxApp.SetModuleInstance(instance);
#endif
    theExtensionModule.AttachInstance(instance);
#ifdef FACETRA2007
    InitAcUiDLL();
#endif
  } else if (reason == DLL_PROCESS_DETACH) {
    theExtensionModule.DetachInstance();
  }
  return TRUE;
}
