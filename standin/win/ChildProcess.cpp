// A program started beside this one: what both systems do alike, and the
// choice of the operating system's way of starting it.
#include "ChildProcess.h"

#include <utility>

namespace standin {

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(std::exchange(other.process_, kNone)), input_(std::exchange(other.input_, kNone)),
      handOn_(std::exchange(other.handOn_, kNone)), stopAsked_(other.stopAsked_),
      error_(std::move(other.error_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    release();
    process_ = std::exchange(other.process_, kNone);
    input_ = std::exchange(other.input_, kNone);
    handOn_ = std::exchange(other.handOn_, kNone);
    stopAsked_ = other.stopAsked_;
    error_ = std::move(other.error_);
  }
  return *this;
}

ChildProcess::~ChildProcess() { release(); }

} // namespace standin

#ifdef _WIN32
#include "Windows/ChildProcess.inc"
#else
#include "Unix/ChildProcess.inc"
#endif
