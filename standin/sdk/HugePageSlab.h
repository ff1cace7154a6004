// Large blocks of memory for the drawing, on the processor's huge pages where
// the system has them.
#pragma once

#include <cstddef>

namespace standin {

// One huge page of the processor: a drawing's memory then costs one page
// fault per slab instead of one per 4 KiB.
constexpr std::size_t kSlabBytes = std::size_t{2} << 20;

// How a slab is backed. A drawing's first slab of a kind stays on small
// pages: a small drawing writes a fraction of it, and the system would clear
// the whole huge page for it (a tenth of a small model's conversion).
enum class SlabPages { small, huge };

// A slab of kSlabBytes, aligned to its size; its bytes are not initialised.
void* allocateSlab(SlabPages pages = SlabPages::huge);
// The same, with every page of it already backed by memory, so that the
// system's clearing of the pages is done where this is called.
void* allocateBackedSlab();
// USEDBYTES: how much of it, from its start, was written.
void releaseSlab(void* slab, std::size_t usedBytes);

} // namespace standin
