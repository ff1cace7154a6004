// The application object of Facetra2007, on the host SDK's framework.
#pragma once

#include "seam/HostSdk.h"

class CFacetraApp : public AcRxArxApp {
public:
  // Both only call the framework's: the module's interface has them as its own.
  AcRx::AppRetCode On_kInitAppMsg(void* appId) override;
  AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override;

protected:
  // The services as the module's frame finds them, with its message when one is missing.
  AcRxDynamicLinker* dynamicLinker() override;
  AcEdCommandStack* commandStack() override;
};

// The module's one application object.
extern CFacetraApp theArxApp;
