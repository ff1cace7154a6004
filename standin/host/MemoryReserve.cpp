// The process's memory reserve.
#include "MemoryReserve.h"

#include <cstddef>
#include <memory>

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

void releaseMemoryReserve() { reserve().reset(); }

} // namespace standin
