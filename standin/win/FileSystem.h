// Files by name: reading them, the one interface the stand-in platform's file
// streams use, and what the host asks of names; each operating system's
// implementation behind it.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace standin::fs {

// Why a name did not open for reading.
enum class OpenProblem { none, missing, notRegularFile, unreadable };

// An open regular file for reading, or an invalid handle for a name that does
// not name one (missing, unreadable, a folder, a pipe, a device). This is the
// one place that decides what may be opened: the name is opened without
// waiting for a writer, and what was opened, not the name, is checked, so
// that a pipe put in a file's place neither blocks nor is read.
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
  // Why the name did not open, and the system's words for it.
  OpenProblem problem() const { return problem_; }
  const std::string& reason() const { return reason_; }
  // Fills up to size bytes: the count, 0 at the end of the file, -1 when the
  // file cannot be read.
  long long read(char* buffer, std::size_t size);
  // Moves to the byte offset from the start; false when it cannot.
  bool seek(long long offset);
  // The file's size in bytes, or -1.
  long long size() const;
  void close();

private:
  void refuse(OpenProblem problem, std::string reason);

  // The file descriptor or the file's handle; both systems' invalid value is -1.
  static constexpr std::intptr_t kInvalid = -1;
  std::intptr_t native_ = kInvalid;
  OpenProblem problem_ = OpenProblem::none;
  std::string reason_;
};

// What the host asks of names, each name in the host program's own text
// (UTF-8, see programFileName); links are followed.
enum class PathKind { missing, regularFile, folder, other };
PathKind kindOf(std::string_view name);
// What tells one existing file from every other, whatever name, case or link
// reached it: the device and inode on POSIX systems, the volume's serial
// number and the file's index on Windows. None when the name names nothing.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  auto operator<=>(const FileIdentity&) const = default;
};
std::optional<FileIdentity> fileIdentityOf(std::string_view name);
// True when both names name one existing file.
bool isSameFile(std::string_view a, std::string_view b);
// True when both names would name one file, also before either exists.
bool isSameTarget(std::string_view a, std::string_view b);
// True when the system cannot look the name up for its length.
bool isNameTooLong(std::string_view name);
// The name against the current folder; the name itself when that cannot be had.
std::string absolutePath(std::string_view name);
// The name with links, "." and ".." resolved as far as it exists; the name
// itself when that cannot be had.
std::string canonicalPath(std::string_view name);
bool isAbsolutePath(std::string_view name);
std::string folderOf(std::string_view name);
// Where the name's last part begins, byte for byte: after its last folder
// separator ("/"; on Windows also "\\" and a drive's ":"), 0 when it has none.
std::size_t fileNameStart(std::string_view name);
std::string inFolder(std::string_view folder, std::string_view name);

// The one rule for a file the host reads whole: the name names a regular
// file, and what opens under it is one too (the name may have been given to
// a pipe in between).
OpenProblem regularFileProblem(std::string_view name);

} // namespace standin::fs
