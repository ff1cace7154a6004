// A host started side by side tells the program that started it when only
// the flush of its last file to the disk is left, so that the starter
// starts its next host meanwhile (ChildProcess::waitForHandOn).
#pragma once

namespace standin {

// The next file that the write path commits says so, once all its data is
// written and before its flush: back on the standard input, where that is
// the other end of a ChildProcess's line, and to no one elsewhere. Once.
void handOnBeforeNextFlush();

// The write path's part: says it when it was asked for.
void handOnIfAsked();

} // namespace standin
