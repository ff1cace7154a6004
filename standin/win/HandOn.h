// A host started side by side tells the program that started it when only
// the flush of its last file to the disk is left, so that the starter
// starts its next host meanwhile (ChildProcess::waitForHandOn).
#pragma once

#ifdef _WIN32
#include <string>
#endif

namespace standin {

// The next file that the write path commits says so, once all its data is
// written and before its flush, once: on POSIX systems back on the standard
// input, where that is the other end of a ChildProcess's line; on Windows
// by the event named after this process, where a ChildProcess made one.
// To no one elsewhere.
void handOnBeforeNextFlush();

// The write path's part: says it when it was asked for.
void handOnIfAsked();

#ifdef _WIN32
// The event by which the program of that Windows process hands on: the
// starter makes it before the program runs, and only that process has the
// number while it runs.
std::wstring handOnEventName(unsigned long processId);
#endif

} // namespace standin
