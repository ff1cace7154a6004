// Ctrl-C as the host's break request.
#include "UserBreak.h"

#include "standin/win/Interrupts.h"

#include <atomic>

namespace standin {
namespace {
// Combines two break flags, Ctrl-C's own and an optional planned one that belongs to whoever set
// it.
std::atomic<bool> breakRequested{false};
std::atomic<std::atomic<bool>*> plannedBreak{nullptr};
} // namespace

void catchInterrupts() {
  onInterrupt([] { breakRequested.store(true); });
}

bool takeUserBreak() {
  // Reading and clearing in one step loses no Ctrl-C in between. Returning here leaves a planned
  // break for the next call.
  if (breakRequested.exchange(false)) return true;
  std::atomic<bool>* const planned = plannedBreak.load();
  return planned && planned->exchange(false);
}

bool userBreakRequested() {
  std::atomic<bool>* const planned = plannedBreak.load();
  return breakRequested.load() || (planned && planned->load());
}

void setBreakSource(std::atomic<bool>* planned) { plannedBreak.store(planned); }

} // namespace standin
