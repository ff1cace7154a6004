// The application object of Facetra2007.
#pragma once

#include "HostSdk.h"

class CFacetraApp {
public:
  void setInstance(HINSTANCE instance) { instance_ = instance; }
  HINSTANCE instance() const { return instance_; }
  AcRx::AppRetCode On_kInitAppMsg(void* appId);
  AcRx::AppRetCode On_kUnloadAppMsg(void* appId);

private:
  HINSTANCE instance_ = nullptr;
};

CFacetraApp& facetraApp();
