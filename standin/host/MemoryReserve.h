// Memory held back so that the host can go on, and save, after a command
// ran out of memory.
#pragma once

namespace standin {

// Makes the reserve unless the process holds it already: one for the
// process, since a process that runs host after host (the tests, fuzzing)
// would otherwise map and unmap it for each of them.
void holdMemoryReserve();

// Gives the reserve back to the allocator.
void releaseMemoryReserve();

} // namespace standin
