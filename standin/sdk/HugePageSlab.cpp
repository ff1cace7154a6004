// Slabs of the drawing's memory, advised onto huge pages.
#include "HugePageSlab.h"

#include "standin/win/HugePages.h"

#include <new>

void* standin::allocateSlab() {
  void* slab = ::operator new(kSlabBytes, std::align_val_t{kSlabBytes});
  adviseHugePages(slab, kSlabBytes);
  return slab;
}

void standin::releaseSlab(void* slab) { ::operator delete(slab, std::align_val_t{kSlabBytes}); }
