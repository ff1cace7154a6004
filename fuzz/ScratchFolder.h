// A temporary folder for one fuzzing process, removed at exit, and files
// written into it.
#pragma once

#include <filesystem>
#include <string_view>

namespace fuzz {

// The process's folder, made on first use.
const std::filesystem::path& scratchFolder();
// Writes the bytes as the named file in the folder and returns its path.
std::filesystem::path writeScratchFile(const char* name, std::string_view bytes);

} // namespace fuzz
