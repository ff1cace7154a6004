// Preloaded into a program by the end-to-end tests: reads of one file fail
// from a byte offset on, as on a disk with a bad block there. The file is
// STLIN_FAIL_READS_OF, the offset STLIN_FAIL_READS_FROM; every other read is
// the system's own.
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FailingFile {
  bool named = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t from = 0;
};

const FailingFile& failingFile() {
  static const FailingFile file = [] {
    FailingFile named;
    const char* const path = std::getenv("STLIN_FAIL_READS_OF");
    const char* const from = std::getenv("STLIN_FAIL_READS_FROM");
    struct stat status;
    if (path && from && ::stat(path, &status) == 0) {
      named = {true, status.st_dev, status.st_ino,
               static_cast<off_t>(std::strtoll(from, nullptr, 10))};
    }
    return named;
  }();
  return file;
}

// The same file, whatever name opened it.
bool isFailingFile(int descriptor, const FailingFile& file) {
  struct stat status;
  return file.named && ::fstat(descriptor, &status) == 0 && status.st_dev == file.device &&
         status.st_ino == file.inode;
}

} // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t size) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const Read systemRead = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
  const FailingFile& file = failingFile();
  if (isFailingFile(descriptor, file)) {
    const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
    if (at >= file.from) {
      errno = EIO;
      return -1;
    }
    if (static_cast<off_t>(size) > file.from - at) size = static_cast<size_t>(file.from - at);
  }
  return systemRead(descriptor, buffer, size);
}
