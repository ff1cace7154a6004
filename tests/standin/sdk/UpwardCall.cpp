// A call from the SDK's layer into the running host, which the layers forbid:
// linked with the SDK and the layers below it alone, it fails to link.
#include "standin/host/UserBreak.h"

bool upwardCall() { return standin::takeUserBreak(); }
