// Preloaded into a program by the end-to-end tests: one read of one file,
// one write of a temporary drawing once data is in it, or one flush of a
// temporary drawing to the disk, waits until the program has taken a stop
// (or until the file STLIN_HOLD_UNTIL exists, where that is set), so that a
// test's stop comes at that moment and at no other, however loaded the
// machine. The read is the one at or beyond the offset STLIN_HOLD_READ_AT of
// the file STLIN_HOLD_READ_OF; the write is one to a file ending in ".part"
// in the folder STLIN_HOLD_WRITE_IN, the flush one of such a file in the
// folder STLIN_HOLD_FLUSH_IN. A stop is a signal the program handled, or one
// passed on through standard input: the thread that read it there has
// ended. While it waits, a file named by the process's number is in the
// folder STLIN_HOLD_MARK, for the test to see and count (each program it
// starts is held too). Each is held once; every other call is the system's
// own.
#include "NamedFileAt.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

const NamedFileAt& heldRead() {
  static const NamedFileAt read = namedFileAt("STLIN_HOLD_READ_OF", "STLIN_HOLD_READ_AT");
  return read;
}

std::atomic<bool> held{false};
std::atomic<bool> signalled{false};
// The thread whose read of standard input returned, or 0.
std::atomic<long> inputReader{0};

long ownThread() { return ::syscall(SYS_gettid); }

// A stop passed on through standard input is taken by the thread that read
// it, which ends once it has: its end is the event.
bool inputStopTaken() {
  const long reader = inputReader.load();
  if (reader == 0 || reader == ownThread()) return false;
  struct stat status;
  return ::stat(("/proc/self/task/" + std::to_string(reader)).c_str(), &status) != 0;
}

// The program's own handlers, which a handler of the library calls before it
// notes the signal: the hold ends once the program has taken it, on
// whichever thread.
void (*programHandlers[NSIG])(int) = {};

extern "C" void noteSignal(int number) {
  programHandlers[number](number);
  signalled.store(true);
}

bool awaitedFileExists() {
  const char* const until = std::getenv("STLIN_HOLD_UNTIL");
  struct stat status;
  return until && ::stat(until, &status) == 0;
}

void holdOnce() {
  if (held.exchange(true)) return;
  const int saved = errno;
  const char* const folder = std::getenv("STLIN_HOLD_MARK");
  const std::string mark = folder ? std::string(folder) + "/" + std::to_string(::getpid()) : "";
  if (folder) ::close(::open(mark.c_str(), O_CREAT | O_WRONLY, 0644));
  const timespec pause = {0, 1000000};
  while (!signalled.load() && !inputStopTaken() && !awaitedFileExists())
    ::nanosleep(&pause, nullptr);
  if (folder) ::unlink(mark.c_str());
  errno = saved;
}

bool isHeldRead(int descriptor) {
  return !held.load() && isNamedFile(descriptor, heldRead()) &&
         ::lseek(descriptor, 0, SEEK_CUR) >= heldRead().offset;
}

// Whether the descriptor is open on a temporary file (".part") in the folder
// the variable names.
bool isTemporaryFileIn(int descriptor, const char* variable) {
  const char* const folder = std::getenv(variable);
  if (!folder) return false;
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
  if (length <= 0) return false;
  const std::string name(path, static_cast<std::size_t>(length));
  const std::string inFolder = std::string(folder) + "/";
  return name.compare(0, inFolder.size(), inFolder) == 0 && name.size() > 5 &&
         name.compare(name.size() - 5, 5, ".part") == 0;
}

bool isHeldWrite(int descriptor) {
  return !held.load() && std::getenv("STLIN_HOLD_WRITE_IN") &&
         ::lseek(descriptor, 0, SEEK_CUR) > 0 &&
         isTemporaryFileIn(descriptor, "STLIN_HOLD_WRITE_IN");
}

bool isHeldFlush(int descriptor) {
  return !held.load() && isTemporaryFileIn(descriptor, "STLIN_HOLD_FLUSH_IN");
}

} // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t size) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const Read systemRead = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
  if (isHeldRead(descriptor)) holdOnce();
  const ssize_t count = systemRead(descriptor, buffer, size);
  if (descriptor == 0) inputReader.store(ownThread());
  return count;
}

extern "C" ssize_t write(int descriptor, const void* buffer, size_t size) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const Write systemWrite = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
  if (isHeldWrite(descriptor)) holdOnce();
  return systemWrite(descriptor, buffer, size);
}

extern "C" int fsync(int descriptor) {
  using Fsync = int (*)(int);
  static const Fsync systemFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  if (isHeldFlush(descriptor)) holdOnce();
  return systemFsync(descriptor);
}

extern "C" int sigaction(int number, const struct sigaction* action, struct sigaction* old) {
  using Sigaction = int (*)(int, const struct sigaction*, struct sigaction*);
  static const Sigaction systemSigaction =
      reinterpret_cast<Sigaction>(::dlsym(RTLD_NEXT, "sigaction"));
  const bool handled = action && !(action->sa_flags & SA_SIGINFO) &&
                       action->sa_handler != SIG_DFL && action->sa_handler != SIG_IGN &&
                       action->sa_handler != noteSignal && number > 0 && number < NSIG;
  if (!handled) return systemSigaction(number, action, old);
  programHandlers[number] = action->sa_handler;
  struct sigaction noting = *action;
  noting.sa_handler = noteSignal;
  return systemSigaction(number, &noting, old);
}
