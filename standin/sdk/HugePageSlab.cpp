// Slabs of the drawing's memory, advised onto huge pages; a few released
// slabs are kept for the next drawing.
#include "HugePageSlab.h"

#include "standin/win/HugePages.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define STANDIN_POISONS_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STANDIN_POISONS_MEMORY 1
#endif
#endif
#ifdef STANDIN_POISONS_MEMORY
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A process that makes drawing after drawing (the tests, fuzzing) would
// otherwise map, fault in and unmap a new slab for each of them.
// Under the address sanitizer only the bytes a drawing wrote are poisoned
// while a slab is kept: a fuzzer's drawings write a few records of each
// 2 MiB slab, and poisoning it whole cost a twentieth of every input.
class KeptSlabs {
public:
  void* take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == 0) return nullptr;
    const Kept kept = slabs_[--count_];
#ifdef STANDIN_POISONS_MEMORY
    ASAN_UNPOISON_MEMORY_REGION(kept.slab, kept.usedBytes);
#endif
    return kept.slab;
  }

  bool keep(void* slab, std::size_t usedBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == slabs_.size()) return false;
#ifdef STANDIN_POISONS_MEMORY
    // A record of the drawing that released it stays unreadable.
    ASAN_POISON_MEMORY_REGION(slab, usedBytes);
#endif
    slabs_[count_++] = {slab, usedBytes};
    return true;
  }

private:
  struct Kept {
    void* slab;
    std::size_t usedBytes;
  };
  std::mutex mutex_;
  std::array<Kept, 4> slabs_{};
  std::size_t count_ = 0;
};

KeptSlabs& keptSlabs() {
  // Never destroyed: drawings may be released while the process ends.
  static KeptSlabs* const kept = new KeptSlabs;
  return *kept;
}

} // namespace

void* standin::allocateSlab(SlabPages pages) {
  if (void* kept = keptSlabs().take()) return kept;
  void* slab = ::operator new(kSlabBytes, std::align_val_t{kSlabBytes});
  if (pages == SlabPages::huge) adviseHugePages(slab, kSlabBytes);
  return slab;
}

void* standin::allocateBackedSlab() {
  auto* const slab = static_cast<char*>(allocateSlab());
  // A write to each small page backs it, or the huge page it lies in.
  constexpr std::size_t kSmallPageBytes = 4096;
  for (std::size_t at = 0; at < kSlabBytes; at += kSmallPageBytes) {
    static_cast<volatile char*>(slab)[at] = 0;
  }
  return slab;
}

void standin::releaseSlab(void* slab, std::size_t usedBytes) {
  if (!keptSlabs().keep(slab, usedBytes)) ::operator delete(slab, std::align_val_t{kSlabBytes});
}
