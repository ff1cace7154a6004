// File reading: what both systems share, and the choice of the system's calls.
#include "FileSystem.h"

#include <utility>

namespace standin::fs {

ReadHandle::ReadHandle(ReadHandle&& other) noexcept : native_(std::exchange(other.native_, kInvalid)) {}

ReadHandle& ReadHandle::operator=(ReadHandle&& other) noexcept {
  if (this != &other) {
    close();
    native_ = std::exchange(other.native_, kInvalid);
  }
  return *this;
}

ReadHandle::~ReadHandle() { close(); }

} // namespace standin::fs

#ifdef _WIN32
#include "Windows/FileSystem.inc"
#else
#include "Unix/FileSystem.inc"
#endif
