// The platform layer's test hooks: system calls that fail as planned, and
// requests to stop as if a signal had come. Only the testing library has
// them; what ships plans nothing.
#pragma once

#include "StopRequests.h"
#include "SystemCalls.h"

#include <system_error>

namespace standin::sys::testing {

enum class Repeat { once, fromThenOn };
// Makes the nth call of that kind (from 1, counted from now) fail with the
// error, as a full disk, a failing device or a broken module would; with
// fromThenOn every later call of that kind fails too. Replaces what was
// planned for that kind before.
void failCall(Call call, long long nth, std::errc error, Repeat repeat = Repeat::once);
// Makes the nth call of that kind fail as one that a signal interrupted
// (EINTR; on Windows, which has no signals, an aborted call), once; with a
// signal other than none, its request to stop has come by then.
void interruptCall(Call call, long long nth, StopSignal signal = StopSignal::none);
// Whether the planned failure of that kind has struck.
bool hasFailed(Call call);
// Ends every planned failure.
void clearFailures();

} // namespace standin::sys::testing

namespace standin::testing {
// As if the signal had come, or (with none) as if none had.
void setStopRequest(StopSignal signal);
} // namespace standin::testing
