// The module's DLL entry: attaches and ends the MFC extension module.
#include "ModuleAttach.h"

static AC_IMPLEMENT_EXTENSION_MODULE(theExtensionModule)

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    beforeExtensionModuleAttach(instance);
    theExtensionModule.AttachInstance(instance);
    afterExtensionModuleAttach();
  } else if (reason == DLL_PROCESS_DETACH) {
    theExtensionModule.DetachInstance();
  }
  return TRUE;
}
