// The user's request to break off what the host is doing: Ctrl-C on the
// terminal, or a request the host makes itself.
#pragma once

namespace standin {

// Routes Ctrl-C to the break request while the host runs.
void catchInterrupts();
void requestUserBreak();
// True when a break was requested since the last call; takes the request.
bool takeUserBreak();
// True when a break is requested and not yet taken; leaves it.
bool userBreakRequested();

} // namespace standin
