// Reading files by name: the one interface the stand-in platform's file
// streams use, with each operating system's implementation behind it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace standin::fs {

// An open file for reading, or an invalid handle for a name that does not
// name a readable regular file (missing, unreadable, a directory).
class ReadHandle {
public:
  ReadHandle() = default;
  // A narrow name is in the system's code page, as the platform's narrow
  // file calls take it.
  explicit ReadHandle(const char* path);
  explicit ReadHandle(const wchar_t* path);
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;
  ReadHandle(ReadHandle&& other) noexcept;
  ReadHandle& operator=(ReadHandle&& other) noexcept;
  ~ReadHandle();

  bool isValid() const { return native_ != kInvalid; }
  // Fills up to size bytes; 0 at the end of the file or on a read error.
  std::size_t read(char* buffer, std::size_t size);
  // Moves to the byte offset from the start; false when it cannot.
  bool seek(long long offset);
  // The file's size in bytes, or -1.
  long long size() const;
  void close();

private:
  // The file descriptor or the file's handle; both systems' invalid value is -1.
  static constexpr std::intptr_t kInvalid = -1;
  std::intptr_t native_ = kInvalid;
};

} // namespace standin::fs
