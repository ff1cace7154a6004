// The host platform the product is built against: the host SDK, its UI
// library, MFC and Windows. With seam/MfcRawEntryHook.h, the one place that
// chooses between a real SDK (its aggregate header named by HOST_SDK_HEADER)
// and the stand-in.
#pragma once

#ifdef HOST_SDK_HEADER
#include HOST_SDK_HEADER
#else
#include "standin/sdk/StandInSdk.h"
#endif

// The platform's C++ file streams: the C++ library's own, unless the
// platform brings its own and names their namespace in HOST_FILE_STREAMS.
#ifdef HOST_FILE_STREAMS
namespace platform_std = HOST_FILE_STREAMS;
#else
#include <fstream>
namespace platform_std = std;
#endif
