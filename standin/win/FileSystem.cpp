// File reading: what both systems share, and the choice of the system's calls.
#include "FileSystem.h"

#include <utility>

namespace standin::fs {

ReadHandle::ReadHandle(ReadHandle&& other) noexcept
    : native_(std::exchange(other.native_, kInvalid)), problem_(other.problem_),
      reason_(std::move(other.reason_)) {}

ReadHandle& ReadHandle::operator=(ReadHandle&& other) noexcept {
  if (this != &other) {
    close();
    native_ = std::exchange(other.native_, kInvalid);
    problem_ = other.problem_;
    reason_ = std::move(other.reason_);
  }
  return *this;
}

ReadHandle::~ReadHandle() { close(); }

void ReadHandle::refuse(OpenProblem problem, std::string reason) {
  close();
  problem_ = problem;
  reason_ = std::move(reason);
}

} // namespace standin::fs

#ifdef _WIN32
#include "Windows/FileSystem.inc"
#else
#include "Unix/FileSystem.inc"
#endif
