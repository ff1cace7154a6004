// The hand-on asked for and said once; the system's way of saying it is
// chosen below.
#include "HandOn.h"

#include <atomic>

namespace standin {
namespace {
std::atomic<bool> asked{false};

void tellStarter();
} // namespace

void handOnBeforeNextFlush() { asked.store(true); }

void handOnIfAsked() {
  if (asked.exchange(false)) tellStarter();
}

} // namespace standin

#ifdef _WIN32
#include "Windows/HandOn.inc"
#else
#include "Unix/HandOn.inc"
#endif
