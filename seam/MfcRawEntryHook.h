// MFC's raw entry hook of an extension module, from the platform's MFC;
// included once, by Facetra2007's part of the module entry.
#pragma once

#ifdef HOST_SDK_HEADER
#include <afxdllx.h>
#else
#include "standin/mfc/AfxDllx.h"
#endif
