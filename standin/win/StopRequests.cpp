// The stop request every system keeps the same way; the system's way of
// catching it is chosen below.
#include "StopRequests.h"

#include <atomic>
#include <thread>

namespace standin {
namespace {
// Set from a signal handler or the console's thread: lock-free, so safe in both.
std::atomic<int> firstStopRequest{0};
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<StopSource> stopSource{nullptr};

void takeStopRequest(StopSignal signal) {
  int none = 0;
  firstStopRequest.compare_exchange_strong(none, static_cast<int>(signal));
}

// The next byte of standard input, or -1 at its end or when it cannot be read.
int readInputByte();
} // namespace

void catchStopRequestsFromInput() {
  // Detached: it waits for the input as long as the program runs.
  std::thread([] {
    const int number = readInputByte();
    const bool isSignal = number == static_cast<int>(StopSignal::interrupt) ||
                          number == static_cast<int>(StopSignal::terminate) ||
                          number == static_cast<int>(StopSignal::hangUp);
    takeStopRequest(isSignal ? static_cast<StopSignal>(number) : StopSignal::hangUp);
  }).detach();
}

StopSignal stopRequested() {
  const auto first = static_cast<StopSignal>(firstStopRequest.load());
  if (first != StopSignal::none) return first;
  const StopSource source = stopSource.load();
  return source ? source() : StopSignal::none;
}

void setStopSource(StopSource source) { stopSource.store(source); }

const char* nameOf(StopSignal signal) {
  switch (signal) {
  case StopSignal::hangUp: return "SIGHUP";
  case StopSignal::interrupt: return "SIGINT";
  case StopSignal::terminate: return "SIGTERM";
  case StopSignal::none: break;
  }
  return "no signal";
}

} // namespace standin

#ifdef _WIN32
#include "Windows/StopRequests.inc"
#else
#include "Unix/StopRequests.inc"
#endif
