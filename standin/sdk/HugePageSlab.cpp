// Slabs of the drawing's memory, advised onto huge pages.
#include "HugePageSlab.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void* standin::allocateSlab() {
  void* slab = ::operator new(kSlabBytes, std::align_val_t{kSlabBytes});
#if defined(__linux__)
  ::madvise(slab, kSlabBytes, MADV_HUGEPAGE);
#endif
  return slab;
}

void standin::releaseSlab(void* slab) { ::operator delete(slab, std::align_val_t{kSlabBytes}); }
