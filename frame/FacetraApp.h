// The application object of Facetra2007, on the host SDK's framework.
#pragma once

#include "HostSdk.h"

class CFacetraApp : public AcRxArxApp {
public:
  AcRx::AppRetCode On_kInitAppMsg(void* appId) override;
  AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override;
};

// The module's one application object.
extern CFacetraApp theArxApp;
