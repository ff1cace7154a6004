// The process's memory reserve.
#include "MemoryReserve.h"

#include <cstddef>
#include <memory>
#include <new>

namespace standin {
namespace {

// Enough for saving a drawing one part at a time (it is never touched, so
// it takes address space only).
constexpr std::size_t kMemoryReserveBytes = std::size_t{32} << 20;

std::unique_ptr<char[]>& reserve() {
  static std::unique_ptr<char[]> held;
  return held;
}

} // namespace

void holdMemoryReserve() {
  if (!reserve()) reserve().reset(new char[kMemoryReserveBytes]);
}

bool releaseMemoryReserve() {
  if (!reserve()) return false;
  reserve().reset();
  return true;
}

void restoreMemoryReserve() {
  if (!reserve()) reserve().reset(new (std::nothrow) char[kMemoryReserveBytes]);
}

} // namespace standin
