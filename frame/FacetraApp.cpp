// Facetra2007's application object and its command table: the framework
// registers stlin on load and removes it on unload.
#include "FacetraApp.h"

#include "HostServices.h"
#include "import/ImportStlCommand.h"

ACED_ARXCOMMAND_ENTRY(ACRX_T("KVQWFacetra"), ACRX_T("stlin"), ACRX_T("stlin"), 0, importStlCommand,
                      nullptr, -1);

IMPLEMENT_ARX_ENTRYPOINT(CFacetraApp)

AcRx::AppRetCode CFacetraApp::On_kInitAppMsg(void* appId) {
  return AcRxArxApp::On_kInitAppMsg(appId);
}

AcRx::AppRetCode CFacetraApp::On_kUnloadAppMsg(void* appId) {
  return AcRxArxApp::On_kUnloadAppMsg(appId);
}

AcRxDynamicLinker* CFacetraApp::dynamicLinker() { return ::dynamicLinker(); }

AcEdCommandStack* CFacetraApp::commandStack() { return ::commandStack(); }
