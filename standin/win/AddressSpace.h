// Asking whether the memory would hold a block, without making one.
#pragma once

#include <cstddef>

namespace standin {

// Whether the process could have a block of this size now: the system maps
// one, as the allocator does for a large block, and takes it back at once.
// Asked of the system rather than of the allocator, whose checks (a
// sanitizer's) would touch memory in proportion to the size.
bool addressSpaceHolds(std::size_t bytes);

} // namespace standin
