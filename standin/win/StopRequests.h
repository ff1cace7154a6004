// The requests to stop the program that a user or the system sends it
// (termination, hang-up, and Ctrl-C where it means stop): one interface,
// each operating system's way of catching them behind it.
#pragma once

namespace standin {

// Numbered as the POSIX signals are, on every system, so that the exit
// status 128 + the number means the same everywhere.
enum class StopSignal : int { none = 0, hangUp = 1, interrupt = 2, terminate = 15 };

// From now on termination and hang-up (on Windows: the console closing, the
// user logging off, the system shutting down) are requests to stop, and so
// is Ctrl-C when ctrlCStops (it then no longer reaches onInterrupt's
// handler). A read of the terminal or a pipe that one interrupts ends.
void catchStopRequests(bool ctrlCStops);

// From now on a byte on standard input is a request to stop, the byte the
// signal's number (as ChildProcess::askToStop sends it), and so is the
// input's end, as a hang-up: the program that started this one is gone.
void catchStopRequestsFromInput();

// The program ends now: a program that passes stops on to this one again
// and again (the stop relay under Wine) is told to send no more, since one
// that met the end would be Wine's to take.
void endStopRequests();

// The first request that came, or none. Writes through the write layer
// fail once there is one, so that a stopped program leaves no file behind.
StopSignal stopRequested();

// The signal's name ("SIGINT"), for messages.
const char* nameOf(StopSignal signal);

// The exit status of a program that the request stopped: 128 + the number,
// as a shell reports a program that the signal ended.
inline int stoppedStatus(StopSignal signal) { return 128 + static_cast<int>(signal); }

// The source of the stops a test plans, asked while no request came: only
// the testing library has one (PlatformTestHooks.h).
using StopSource = StopSignal (*)();
void setStopSource(StopSource source);

} // namespace standin
