// Ctrl-C as the host's break request.
#include "UserBreak.h"

#include "standin/win/Interrupts.h"

#include <atomic>

namespace standin {
namespace {
std::atomic<bool> breakRequested{false};
} // namespace

void catchInterrupts() {
  onInterrupt([] { breakRequested.store(true); });
}

void requestUserBreak() { breakRequested.store(true); }

bool takeUserBreak() { return breakRequested.exchange(false); }

bool userBreakRequested() { return breakRequested.load(); }

} // namespace standin
