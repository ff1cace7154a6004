// What each module adds to the process attach of the DLL entry
// (ModuleEntry.cpp), defined by that module's own frame file.
#pragma once

#include "seam/HostSdk.h"

// Before the MFC extension module is attached.
void beforeExtensionModuleAttach(HINSTANCE instance);
// After it is attached.
void afterExtensionModuleAttach();
