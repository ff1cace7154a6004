// The platform's narrow text and wide text, converted at every boundary
// between the two widths through this one interface.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace standin {

// Narrow host text is in the system's ANSI code page: Windows-1252 here, as
// on a Western Windows system. A character it lacks becomes '?'.
std::wstring widenHostText(std::string_view ansiText);
std::string narrowHostText(std::wstring_view wideText);

// File names as the file system takes them: narrow and wide. Every narrow
// name comes back from its wide form unchanged.
std::wstring widenFileName(std::string_view narrowName);
std::string narrowFileName(std::wstring_view wideName);

// The host program's own text is UTF-8 on every system: its command line,
// its terminal and its scripts. These turn a file name of that text into the
// system's name, wide on Windows and the same bytes elsewhere, and back; a
// byte that is not UTF-8 keeps its escape on the way.
std::filesystem::path programFileName(std::string_view utf8Name);
std::string programFileNameText(const std::filesystem::path& name);
// A file's name for the wide file calls, and for the narrow ones: where the
// code page lacks a character of it, the name the system gives the file in
// its place (its short name), as Windows gives narrow programs.
std::wstring wideFileNameOf(const std::filesystem::path& name);
std::string narrowFileNameOf(const std::filesystem::path& name);

} // namespace standin
