// Preloaded into a program by the end-to-end tests: reads of one file fail
// from a byte offset on, as on a disk with a bad block there (the file is
// STLIN_FAIL_READS_OF, the offset STLIN_FAIL_READS_FROM); or the n-th open of
// one file fails, as an I/O error or a file replaced meanwhile would make it
// (the file STLIN_FAIL_OPEN_OF, n STLIN_FAIL_OPEN_NTH; the file that
// STLIN_FAIL_OPEN_STRUCK names is made when it struck). Every other call is
// the system's own.
#include "NamedFileAt.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const NamedFileAt& failingFile() {
  static const NamedFileAt file = namedFileAt("STLIN_FAIL_READS_OF", "STLIN_FAIL_READS_FROM");
  return file;
}

struct FailingOpen {
  bool named = false;
  dev_t device = 0;
  ino_t inode = 0;
  long long nth = 0;
  const char* struck = nullptr;
};

FailingOpen& failingOpen() {
  static FailingOpen open = [] {
    FailingOpen named;
    const char* const path = std::getenv("STLIN_FAIL_OPEN_OF");
    const char* const nth = std::getenv("STLIN_FAIL_OPEN_NTH");
    struct stat status;
    if (path && nth && ::stat(path, &status) == 0) {
      named = {true, status.st_dev, status.st_ino, std::strtoll(nth, nullptr, 10),
               std::getenv("STLIN_FAIL_OPEN_STRUCK")};
    }
    return named;
  }();
  return open;
}

// True when this open, of the named file, is the one to fail.
bool failsThisOpen(const char* path) {
  FailingOpen& open = failingOpen();
  struct stat status;
  if (!open.named || ::stat(path, &status) != 0 || status.st_dev != open.device ||
      status.st_ino != open.inode || --open.nth != 0) {
    return false;
  }
  if (open.struck) ::close(::creat(open.struck, 0600));
  return true;
}

} // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t size) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const Read systemRead = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
  const NamedFileAt& file = failingFile();
  if (isNamedFile(descriptor, file)) {
    const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
    if (at >= file.offset) {
      errno = EIO;
      return -1;
    }
    if (static_cast<off_t>(size) > file.offset - at) size = static_cast<size_t>(file.offset - at);
  }
  return systemRead(descriptor, buffer, size);
}

extern "C" int open(const char* path, int flags, ...) {
  using Open = int (*)(const char*, int, ...);
  static const Open systemOpen = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;
  // The mode is there only when the open may create the file.
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list rest;
    va_start(rest, flags);
    mode = va_arg(rest, mode_t);
    va_end(rest);
  }
  if (failsThisOpen(path)) {
    errno = EIO;
    return -1;
  }
  return systemOpen(path, flags, mode);
}
