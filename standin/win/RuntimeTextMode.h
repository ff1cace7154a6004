// The Windows C runtime's own text-mode reading of a file, which the tests
// hold the stand-in's text-mode stream against. Windows only: no other
// system has that runtime.
#pragma once

#ifdef _WIN32
#include <filesystem>
#include <optional>
#include <string>

namespace standin {

// The file's contents as the runtime's text mode gives them (_wopen with
// _O_TEXT, then _read): carriage returns before line feeds dropped, the end
// at a 0x1A byte. Nothing when the file cannot be opened.
std::optional<std::string> readThroughRuntimeTextMode(const std::filesystem::path& path);

} // namespace standin
#endif
