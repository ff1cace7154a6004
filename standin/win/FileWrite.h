// Writing a file whole or not at all: the one path by which the host writes
// every file, with each operating system's implementation behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace standin::fs {

// Collects a file's contents in a new temporary file beside the target and
// puts it in the target's place only when all of it is written. The target
// must be a regular file (or a link to one) or not exist: anything else is
// refused and left alone. On any failure the temporary file is removed and
// the old target stays as it was; error() then says why, naming the target.
// The target's name is the program's own UTF-8 text (see TextEncoding.h).
class AtomicFileWriter {
public:
  explicit AtomicFileWriter(std::string target);
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  // Removes the temporary file unless commit() succeeded.
  ~AtomicFileWriter();

  // False once anything has failed; later writes then do nothing.
  bool isGood() const { return error_.empty(); }
  bool write(const char* data, std::size_t size);
  // Flushes the data to the disk, closes the file and renames it over the
  // target; false when any step fails (or failed before).
  bool commit();
  const std::string& error() const { return error_; }

private:
  // The operating system's part (Unix/FileWrite.inc, Windows/FileWrite.inc);
  // each returns an empty string or the system's reason.
  std::string resolveTarget();
  std::string createTemporary();
  std::string writeSome(const char* data, std::size_t size, std::size_t& written);
  std::string flushToDisk();
  void startWritingBack(); // may hand what is written to the disk early
  std::string closeTemporary();
  // Closes the temporary file and renames it over the target, in the order
  // the system needs (Windows renames it through its open handle).
  std::string replaceTarget();
  void removeTemporary();

  bool fail(const std::string& reason);

  std::string target_;    // the name given, for messages
  std::string resolved_;  // the file that is replaced (a link's target)
  std::string temporary_; // empty until created
  std::intptr_t handle_ = -1; // the temporary file while open: a descriptor or a handle
  std::uint64_t written_ = 0;   // bytes written so far
  std::uint64_t flushedTo_ = 0; // bytes already handed to the disk ahead of the flush
  std::string error_;
  bool committed_ = false;
};

} // namespace standin::fs
