// The table of planned failures that the platform layer's calls consult
// while a test has one, and the planned stop; the system's error codes for
// the portable ones are chosen below.
#include "PlatformTestHooks.h"

#include <array>
#include <iterator>
#include <mutex>

namespace standin {
namespace sys {
namespace {

// The system's error code for a portable one.
int systemErrorOf(std::errc error);

struct Plan {
  long long callsLeft = 0; // calls before the failing one
  int error = 0;           // 0: nothing planned
  bool repeat = false;
  bool struck = false;
  StopSignal signal = StopSignal::none; // the stop that comes with the failure
};

std::mutex tableMutex;
std::array<Plan, std::size(kEveryCall)> table;
int kindsPlanned = 0; // kinds of call with a failure planned

Plan& planOf(Call call) { return table[static_cast<std::size_t>(call)]; }

int takePlannedFailure(Call call);

// The calls consult the table only while something is planned.
void countPlanned(int change) {
  kindsPlanned += change;
  setFailureSource(kindsPlanned > 0 ? takePlannedFailure : nullptr);
}

int takePlannedFailure(Call call) {
  const std::lock_guard<std::mutex> lock(tableMutex);
  Plan& plan = planOf(call);
  if (plan.error == 0) return 0;
  if (plan.callsLeft > 0) {
    --plan.callsLeft;
    return 0;
  }
  const int error = plan.error;
  plan.struck = true;
  if (plan.signal != StopSignal::none) standin::testing::setStopRequest(plan.signal);
  if (!plan.repeat) {
    plan.error = 0;
    countPlanned(-1);
  }
  return error;
}

void setPlan(Call call, const Plan& planned) {
  const std::lock_guard<std::mutex> lock(tableMutex);
  Plan& plan = planOf(call);
  const int change = (planned.error != 0) - (plan.error != 0);
  plan = planned;
  countPlanned(change);
}

} // namespace

void testing::failCall(Call call, long long nth, std::errc error, Repeat repeat) {
  setPlan(call, {nth > 1 ? nth - 1 : 0, systemErrorOf(error), repeat == Repeat::fromThenOn});
}

void testing::interruptCall(Call call, long long nth, StopSignal signal) {
  setPlan(call,
          {nth > 1 ? nth - 1 : 0, systemErrorOf(std::errc::interrupted), false, false, signal});
}

bool testing::hasFailed(Call call) {
  const std::lock_guard<std::mutex> lock(tableMutex);
  return planOf(call).struck;
}

void testing::clearFailures() {
  const std::lock_guard<std::mutex> lock(tableMutex);
  table = {};
  countPlanned(-kindsPlanned);
}

} // namespace sys

namespace {
std::atomic<StopSignal> plannedStop{StopSignal::none};
StopSignal takePlannedStop() { return plannedStop.load(); }
} // namespace

void testing::setStopRequest(StopSignal signal) {
  plannedStop.store(signal);
  setStopSource(signal == StopSignal::none ? nullptr : takePlannedStop);
}

} // namespace standin

#ifdef _WIN32
#include "Windows/PlatformTestHooks.inc"
#else
#include "Unix/PlatformTestHooks.inc"
#endif
