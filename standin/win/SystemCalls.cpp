// The table of planned failures that every system call of the platform layer
// consults; the system's error codes are chosen below.
#include "SystemCalls.h"

#include <array>
#include <mutex>

namespace standin::sys {
namespace {

// The system's error code for a portable one.
int systemErrorOf(std::errc error);

constexpr std::size_t kKinds = std::size(kEveryCall);

struct Plan {
  long long callsLeft = 0; // calls before the failing one; the plan is off at -1
  int error = 0;           // 0: nothing planned
  bool repeat = false;
  bool struck = false;
};

std::mutex tableMutex;
std::array<Plan, kKinds> table;

Plan& planOf(Call call) { return table[static_cast<std::size_t>(call)]; }

} // namespace

std::atomic<int> detail::kindsPlanned{0};

int detail::takePlannedFailure(Call call) {
  const std::lock_guard<std::mutex> lock(tableMutex);
  Plan& plan = planOf(call);
  if (plan.error == 0) return 0;
  if (plan.callsLeft > 0) {
    --plan.callsLeft;
    return 0;
  }
  const int error = plan.error;
  plan.struck = true;
  if (!plan.repeat) {
    plan.error = 0;
    kindsPlanned.fetch_sub(1, std::memory_order_relaxed);
  }
  return error;
}

const char* nameOf(Call call) {
  static constexpr const char* kNames[] = {"open",   "read",       "seek",     "size",
                                           "create", "write",      "flush",    "close",
                                           "rename", "loadModule", "findEntry"};
  static_assert(std::size(kNames) == kKinds);
  return kNames[static_cast<std::size_t>(call)];
}

namespace testing {

void failCall(Call call, long long nth, std::errc error, Repeat repeat) {
  const std::lock_guard<std::mutex> lock(tableMutex);
  Plan& plan = planOf(call);
  if (plan.error != 0) detail::kindsPlanned.fetch_sub(1, std::memory_order_relaxed);
  plan = {nth > 1 ? nth - 1 : 0, systemErrorOf(error), repeat == Repeat::fromThenOn, false};
  detail::kindsPlanned.fetch_add(1, std::memory_order_relaxed);
}

bool hasFailed(Call call) {
  const std::lock_guard<std::mutex> lock(tableMutex);
  return planOf(call).struck;
}

void clearFailures() {
  const std::lock_guard<std::mutex> lock(tableMutex);
  table = {};
  detail::kindsPlanned.store(0, std::memory_order_relaxed);
}

} // namespace testing
} // namespace standin::sys

#ifdef _WIN32
#include "Windows/SystemCalls.inc"
#else
#include "Unix/SystemCalls.inc"
#endif
