// Quorvane2004's plain entry function: registers stlin in its group with
// its load messages, and removes the group on unload.
#include "HostServices.h"
#include "ModuleAttach.h"
#include "import/ImportStlCommand.h"

// The DLL entry attaches the extension module and nothing more.
void beforeExtensionModuleAttach(HINSTANCE) {}
void afterExtensionModuleAttach() {}

namespace {

// The boundary-representation module, which the release-16 host loads on request.
void loadBoundaryRepresentationModule() {
  AcRxDictionary* classes = classDictionary();
  if (!classes || classes->at(ACRX_T("AcBrEntity"))) return;
  if (AcRxDynamicLinker* linker = dynamicLinker()) {
    linker->loadModule(ACRX_T("acbr16.dbx"), true, false);
  }
}

void initApplication(void* appId) {
  loadBoundaryRepresentationModule();
  acutPrintf(ACRX_T("\nLoading Drag & Drop Sample ..."));
  if (AcEdCommandStack* commands = commandStack()) {
    commands->addCommand(ACRX_T("ASDK_CMDS"), ACRX_T("stlin"), ACRX_T("stlin"), 0,
                         importStlCommand, nullptr, -1, nullptr, nullptr);
  }
  // Asked again, as this module always has: a host that refused or lacked
  // the module at the first request is asked once more, and when the class
  // is registered by now the check makes this a no-op.
  loadBoundaryRepresentationModule();
  acutPrintf(ACRX_T("Commands are loaded successfully!\n"));
  acrxRegisterAppMDIAware(appId);
}

void unloadApplication() {
  if (AcEdCommandStack* commands = commandStack()) commands->removeGroup(ACRX_T("ASDK_CMDS"));
}

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
  case AcRx::kInitAppMsg:
    initApplication(appId);
    break;
  case AcRx::kUnloadAppMsg:
    unloadApplication();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
