// The break a test plans, taken by the host's next check for one.
#include "HostTestHooks.h"

#include "UserBreak.h"

#include <atomic>

namespace standin {
namespace {
std::atomic<bool> breakPlanned{false};
} // namespace

void testing::requestUserBreak() {
  breakPlanned.store(true);
  setBreakSource(&breakPlanned);
}

} // namespace standin
