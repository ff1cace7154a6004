// MFC's raw entry hook of an extension module, from the platform's MFC;
// included once, by the module entry.
#pragma once

#ifdef HOST_SDK_HEADER
#include <afxdllx.h>
#else
#include "standin/mfc/AfxDllx.h"
#endif
