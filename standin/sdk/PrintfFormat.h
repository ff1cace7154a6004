// The printf that acutPrintf owes its callers: the same conversions for
// narrow and wide host text on every platform, without the C library's wide printf.
#pragma once

#include <cstdarg>
#include <string>

namespace standin {

// As the platform's C library reads a format of the host's width: %s and %c
// take text of that width, %S and %C of the other one, and h, l and w choose
// narrow, wide and wide whatever the width; text of the other width goes
// through the platform's conversion. False for %n, which the host refuses,
// and for a conversion it does not know.
bool formatHostText(const char* format, std::va_list arguments, std::string& text);
bool formatHostText(const wchar_t* format, std::va_list arguments, std::wstring& text);

} // namespace standin
