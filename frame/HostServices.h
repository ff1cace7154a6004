// The host services the module finds in the system registry, each used only
// when the registry holds an object of the expected class.
#pragma once

#include "HostSdk.h"

AcRxDictionary* classDictionary();
AcEdCommandStack* commandStack();
AcRxDynamicLinker* dynamicLinker();
