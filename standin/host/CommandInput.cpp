// Reading command-line input from streams and from prepared lines.
#include "CommandInput.h"

#include "UserBreak.h"

#include <cstdio>

namespace standin {

bool StreamInput::nextLine(std::string& line) {
  if (!std::getline(stream_, line)) {
    // Ctrl-C at a prompt cancels it, as Esc does.
    if (!interactive_ || !takeUserBreak()) return false;
    stream_.clear();
    std::clearerr(stdin);
    line.assign(1, '\x1b');
    return true;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool ScriptInput::nextLine(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

bool isCancelReply(const std::string& line) { return line == "\x1b" || line == kCancelWord; }

} // namespace standin
