// Asking the system to back a block of memory with huge pages, where it has
// them for the asking.
#pragma once

#include <cstddef>

namespace standin {

// A hint: the block then costs one page fault per huge page instead of one
// per small page. Nothing happens where the system has no such request.
void adviseHugePages(void* block, std::size_t size);

} // namespace standin
