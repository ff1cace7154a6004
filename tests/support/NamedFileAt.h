// A file and a byte offset that an end-to-end test names to a preloaded
// library in two environment variables: the file known by its device and
// inode, whatever name opens it.
#pragma once

#include <cstdlib>
#include <sys/stat.h>

struct NamedFileAt {
  bool named = false; // both variables set and the file there
  dev_t device = 0;
  ino_t inode = 0;
  off_t offset = 0;
};

inline NamedFileAt namedFileAt(const char* pathVariable, const char* offsetVariable) {
  const char* const path = std::getenv(pathVariable);
  const char* const offset = std::getenv(offsetVariable);
  struct stat status;
  if (!path || !offset || ::stat(path, &status) != 0) return {};
  return {true, status.st_dev, status.st_ino,
          static_cast<off_t>(std::strtoll(offset, nullptr, 10))};
}

inline bool isNamedFile(int descriptor, const NamedFileAt& file) {
  struct stat status;
  return file.named && ::fstat(descriptor, &status) == 0 && status.st_dev == file.device &&
         status.st_ino == file.inode;
}
