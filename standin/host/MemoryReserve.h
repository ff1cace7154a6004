// Memory held back so that the host can go on, and save, after a command
// ran out of memory.
#pragma once

namespace standin {

// Makes the reserve unless the process holds it already: one for the
// process, since a process that runs host after host (the tests, fuzzing)
// would otherwise map and unmap it for each of them.
void holdMemoryReserve();

// Gives the reserve back to the allocator; false when it was given back
// already.
bool releaseMemoryReserve();

// Makes the reserve again after a command or a save gave it back, when there
// is room for it (the host goes on without it otherwise), so that the next
// command to run out of memory still leaves room to save.
void restoreMemoryReserve();

} // namespace standin
