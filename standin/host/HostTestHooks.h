// The host's test hooks: a user break as if Ctrl-C had been pressed. Only
// the testing library has them.
#pragma once

namespace standin::testing {

// The host's next check for a break finds one.
void requestUserBreak();

} // namespace standin::testing
