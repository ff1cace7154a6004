// The stand-in platform's narrow code page: UTF-8, with bytes that are not
// UTF-8 carried through wide text as U+DC80..U+DCFF so that no name is lost.
#pragma once

#include <string>
#include <string_view>

namespace standin {

std::wstring widen(std::string_view narrow);
std::string narrow(std::wstring_view wide);

} // namespace standin
