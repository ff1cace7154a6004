// Text for a terminal with its control characters shown escaped.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace standin {

// The text with every control character shown as \xHH, a byte at a time:
// C0 but the line feed and the tab, DEL, and C1 (in UTF-8). A layer or file
// name can then not move the cursor, clear the screen or retitle the window.
std::string escapeControlCharacters(std::string_view text);

// A stream onto another: when that one is a terminal, control characters are
// shown escaped; else (a file, a pipe) the bytes go through as they are.
class TerminalStream : public std::ostream {
public:
  TerminalStream(std::ostream& target, bool isTerminal);
  ~TerminalStream() override;

private:
  class EscapingBuffer;
  std::unique_ptr<EscapingBuffer> escaping_;
};

} // namespace standin
