// Ctrl-C as the host's break request.
#include "UserBreak.h"

#include <atomic>
#include <csignal>

namespace standin {
namespace {
std::atomic<bool> breakRequested{false};

extern "C" void onInterrupt(int) { breakRequested.store(true); }
} // namespace

void catchInterrupts() {
  struct sigaction action = {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read of the command line that Ctrl-C interrupts ends,
  // so that the prompt is cancelled as by Esc.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
}

void requestUserBreak() { breakRequested.store(true); }

bool takeUserBreak() { return breakRequested.exchange(false); }

} // namespace standin
