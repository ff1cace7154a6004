// The one registered running host.
#include "RunningHost.h"

namespace standin {
namespace {

RunningHost* registered = nullptr;

} // namespace

RunningHost* runningHost() { return registered; }

void registerRunningHost(RunningHost* host) { registered = host; }

} // namespace standin
