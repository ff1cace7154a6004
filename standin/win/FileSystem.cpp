// File reading: what both systems share, and the choice of the system's calls.
#include "FileSystem.h"

#include "FileNames.h"
#include "TextEncoding.h"

#include <filesystem>
#include <utility>

namespace standin::fs {

// The source is left with kInvalid, so a descriptor has one owner and is not closed twice.
ReadHandle::ReadHandle(ReadHandle&& other) noexcept
    : native_(std::exchange(other.native_, kInvalid)), problem_(other.problem_),
      reason_(std::move(other.reason_)) {}

ReadHandle& ReadHandle::operator=(ReadHandle&& other) noexcept {
  if (this != &other) {
    // The handle held so far must go before native_ is overwritten, or it would leak; the
    // self-check above keeps an object from closing the handle it is about to take.
    close();
    native_ = std::exchange(other.native_, kInvalid);
    problem_ = other.problem_;
    reason_ = std::move(other.reason_);
  }
  return *this;
}

ReadHandle::~ReadHandle() { close(); }

void ReadHandle::refuse(OpenProblem problem, std::string reason) {
  close();
  problem_ = problem;
  reason_ = std::move(reason);
}

std::string canonicalPath(std::string_view name) {
  std::error_code ignored;
  const std::filesystem::path canonical =
      std::filesystem::weakly_canonical(programFileName(name), ignored);
  // weakly_canonical returns an empty path on an error, so this test stands in for the error code.
  return canonical.empty() ? std::string(name) : programFileNameText(canonical);
}

bool isSameFile(std::string_view a, std::string_view b) {
  const std::optional<FileIdentity> first = fileIdentityOf(a);
  // Two missing names both give no identity and would compare equal; testing first makes them
  // differ.
  return first && first == fileIdentityOf(b);
}

bool isSameTarget(std::string_view a, std::string_view b) {
  if (isSameFile(a, b)) return true;
  // Not both there: one file when their folders are one and the system
  // takes their names in it as one.
  const std::filesystem::path first = programFileName(a);
  const std::filesystem::path second = programFileName(b);
  const auto folder = [](const std::filesystem::path& name) {
    // "a.txt" has no parent path, so "." stands for the current folder and can be looked up.
    return name.has_parent_path() ? programFileNameText(name.parent_path()) : std::string(".");
  };
  // With one existing folder the system's rule for names decides alone. A name ending in a
  // separator has no filename and is compared by full path below.
  if (first.has_filename() && second.has_filename() && isSameFile(folder(first), folder(second))) {
    return isSameNameInFolder(programFileNameText(first.filename()),
                              programFileNameText(second.filename()));
  }
  const auto resolved = [](const std::filesystem::path& name) {
    std::error_code error;
    // Made absolute first, because weakly_canonical can leave a relative name relative when its
    // first part does not exist, and it would then not equal its absolute form.
    std::filesystem::path full = std::filesystem::absolute(name, error);
    if (error) return name.lexically_normal();
    std::filesystem::path resolved = std::filesystem::weakly_canonical(full, error);
    return error ? full.lexically_normal() : resolved;
  };
  return resolved(first) == resolved(second);
}

bool isAbsolutePath(std::string_view name) { return programFileName(name).is_absolute(); }

// Empty for a bare name such as "a.txt", not ".".
std::string folderOf(std::string_view name) {
  return programFileNameText(programFileName(name).parent_path());
}

std::string inFolder(std::string_view folder, std::string_view name) {
  // An absolute name replaces the folder: "out" and "/tmp/a" give "/tmp/a" on POSIX.
  return programFileNameText(programFileName(folder) / programFileName(name));
}

OpenProblem regularFileProblem(std::string_view name) {
  switch (kindOf(name)) {
  case PathKind::missing: return OpenProblem::missing;
  case PathKind::regularFile: break;
  default: return OpenProblem::notRegularFile;
  }
  // c_str() is wide on Windows and narrow on POSIX, which picks the constructor.
  const ReadHandle file(programFileName(name).c_str());
  if (file.problem() == OpenProblem::notRegularFile) return OpenProblem::notRegularFile;
  // Any other failure counts as unreadable, even a file removed since kindOf looked.
  return file.isValid() ? OpenProblem::none : OpenProblem::unreadable;
}

} // namespace standin::fs

#ifdef _WIN32
#include "Windows/FileSystem.inc"
#else
#include "Unix/FileSystem.inc"
#endif
