// Host text and host file names (ACHAR) as the terminal shows them, UTF-8,
// and back.
#pragma once

#include "standin/sdk/AdAChar.h"

#include <string>
#include <string_view>

namespace standin {

// A character that the host's narrow text lacks becomes '?'.
std::string toTerminalText(std::basic_string_view<ACHAR> text);
std::basic_string<ACHAR> toHostText(std::string_view terminalText);

// File names keep every byte: a name typed at the terminal opens the file of
// that name whatever its bytes.
std::string fileNameToTerminalText(std::basic_string_view<ACHAR> fileName);
std::basic_string<ACHAR> toHostFileName(std::string_view terminalText);
// The name of a file the host found, as a module takes a file name.
std::basic_string<ACHAR> hostFileNameOf(std::string_view programName);

} // namespace standin
