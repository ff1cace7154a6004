// The calls' names and the seam through which a test plans their failures;
// the system's error words are chosen below.
#include "SystemCalls.h"

#include <iterator>

namespace standin::sys {

std::atomic<FailureSource> detail::failureSource{nullptr};

void setFailureSource(FailureSource source) { detail::failureSource.store(source); }

const char* nameOf(Call call) {
  static constexpr const char* kNames[] = {"open",   "read",       "seek",      "size",   "create",
                                           "write",  "flush",      "close",     "rename", "stat",
                                           "getcwd", "loadModule", "findEntry", "start"};
  static_assert(std::size(kNames) == std::size(kEveryCall));
  return kNames[static_cast<std::size_t>(call)];
}

} // namespace standin::sys

#ifdef _WIN32
#include "Windows/SystemCalls.inc"
#else
#include "Unix/SystemCalls.inc"
#endif
