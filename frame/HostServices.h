// The host services the module finds in the system registry, each used only
// when the registry holds an object of the expected class. A missing service
// is reported once on the command line and the caller skips its step.
#pragma once

#include "seam/HostSdk.h"

AcRxDictionary* classDictionary();
AcEdCommandStack* commandStack();
AcRxDynamicLinker* dynamicLinker();
