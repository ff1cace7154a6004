// The fuzzing process's temporary folder.
#include "ScratchFolder.h"

#include "standin/win/TemporaryFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {
namespace {

// Gives the process one folder, created when scratchFolder is first called, and writes named files
// into it. Any failure to create or write aborts with the system's message, so callers get a
// usable path or do not return.
std::filesystem::path makeFolder() {
  std::filesystem::path made = standin::makeTemporaryFolder("stlin-fuzz-");
  if (made.empty()) {
    std::perror("stlin fuzzing: cannot make a scratch folder");
    std::abort();
  }
  return made;
}

void removeFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder(), ignored);
}

} // namespace

const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path made = makeFolder();
    std::atexit(removeFolder);
    return made;
  }();
  return folder;
}

std::filesystem::path writeScratchFile(const char* name, std::string_view bytes) {
  const std::filesystem::path path = scratchFolder() / name;
  // Opening with "wb" truncates, so a shorter input leaves no tail of the previous one under the
  // same name.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // fclose is checked as well, because buffered bytes may fail only when they are flushed there.
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::perror("stlin fuzzing: cannot write a scratch file");
    std::abort();
  }
  return path;
}

} // namespace fuzz
