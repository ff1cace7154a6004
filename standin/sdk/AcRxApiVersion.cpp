// The version routine of the host's link library: every module exports it,
// so that the host can refuse a module built for another release.
#include "AcRx.h"

extern "C" int acrxGetApiVersion() { return STANDIN_RELEASE << 16; }
