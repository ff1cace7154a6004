// The platform layer's calls to the operating system, each of which a test
// can make fail: the one table of them, with each system's error codes.
#pragma once

#include <atomic>
#include <string>

namespace standin::sys {

// Every kind of call the platform layer makes that can fail: reading files
// (open, read, seek, size, close), writing them (create, write, flush, close,
// rename), looking names up (stat: what a name names; getcwd: the current
// folder) and loading modules (loading the file, finding an entry point).
enum class Call {
  open,
  read,
  seek,
  size,
  create,
  write,
  flush,
  close,
  rename,
  stat,
  getcwd,
  loadModule,
  findEntry,
  start
};
inline constexpr Call kEveryCall[] = {Call::open,      Call::read,  Call::seek,   Call::size,
                                      Call::create,    Call::write, Call::flush,  Call::close,
                                      Call::rename,    Call::stat,  Call::getcwd, Call::loadModule,
                                      Call::findEntry, Call::start};
const char* nameOf(Call call);

// The source of planned failures: the system's error code for this call, or
// 0. Only the testing library has one (PlatformTestHooks.h); what ships
// plans nothing.
using FailureSource = int (*)(Call call);
void setFailureSource(FailureSource source);

namespace detail {
extern std::atomic<FailureSource> failureSource;
} // namespace detail

// Asked by the platform layer before each call of the system: the system's
// own error code (errno's value, or GetLastError's on Windows) that this
// call is to fail with, or 0 to make the call. Inline: every read asks.
inline int plannedFailure(Call call) {
  const FailureSource source = detail::failureSource.load(std::memory_order_relaxed);
  return source ? source(call) : 0;
}

// Sets the system's error (errno, or the last error on Windows), as a call
// that failed with it would.
void setSystemError(int systemError);

// True, with the system's error set as planned, when this call is to fail:
// the platform layer then skips the system's call and reports its failure.
inline bool failsAsPlanned(Call call) {
  const int error = plannedFailure(call);
  if (error != 0) setSystemError(error);
  return error != 0;
}

// The system's words for one of its error codes.
std::string describeError(int systemError);

} // namespace standin::sys
