// The user's request to break off what the host is doing: Ctrl-C on the
// terminal.
#pragma once

#include <atomic>

namespace standin {

// Routes Ctrl-C to the break request while the host runs.
void catchInterrupts();
// True when a break was requested since the last call; takes the request.
bool takeUserBreak();
// True when a break is requested and not yet taken; leaves it.
bool userBreakRequested();

// The break a test plans (HostTestHooks.h), taken as Ctrl-C's is: a flag
// beside Ctrl-C's. What ships has none.
void setBreakSource(std::atomic<bool>* planned);

} // namespace standin
