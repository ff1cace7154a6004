// The platform's narrow text and wide text, converted at every boundary
// between the two widths through this one interface.
#pragma once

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

} // namespace standin
