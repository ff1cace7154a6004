// Facetra2007's application object: registers stlin on load and removes it
// on unload.
#include "FacetraApp.h"

#include "HostServices.h"
#include "import/ImportStlCommand.h"

static CFacetraApp theApp;

CFacetraApp& facetraApp() { return theApp; }

AcRx::AppRetCode CFacetraApp::On_kInitAppMsg(void* appId) {
  if (AcRxDynamicLinker* linker = dynamicLinker()) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  if (AcEdCommandStack* commands = commandStack()) {
    commands->addCommand(ACRX_T("KVQWFacetra"), ACRX_T("stlin"), ACRX_T("stlin"), 0,
                         importStlCommand, nullptr, -1, instance_, nullptr);
  }
  return AcRx::kRetOK;
}

AcRx::AppRetCode CFacetraApp::On_kUnloadAppMsg(void*) {
  if (AcEdCommandStack* commands = commandStack()) {
    commands->removeCmd(ACRX_T("KVQWFacetra"), ACRX_T("stlin"));
  }
  return AcRx::kRetOK;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
  case AcRx::kInitAppMsg:
    theApp.On_kInitAppMsg(appId);
    break;
  case AcRx::kUnloadAppMsg:
    theApp.On_kUnloadAppMsg(appId);
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
