// Reading command-line input from streams and from prepared lines.
#include "CommandInput.h"

#include "UserBreak.h"
#include "standin/win/StopRequests.h"

#include <cstdio>

namespace standin {

namespace {

// Reads up to the line end, keeping no more than limit bytes, so that a line
// of any length costs no more memory than a line the host takes; cut tells
// whether bytes were dropped.
bool readLine(std::istream& stream, std::string& line, std::size_t limit, bool& cut) {
  line.clear();
  cut = false;
  std::streambuf* const buffer = stream.rdbuf();
  bool readAny = false;
  for (;;) {
    const auto next = buffer->sbumpc();
    if (next == std::char_traits<char>::eof()) {
      stream.setstate(readAny ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
      return readAny;
    }
    readAny = true;
    if (next == '\n') return true;
    if (line.size() < limit) {
      line += static_cast<char>(next);
    } else {
      cut = true;
    }
  }
}

} // namespace

bool StreamInput::nextLine(std::string& line) {
  bool cut = false;
  if (!readLine(stream_, line, kMaxReplyBytes + 1, cut)) {
    // Ctrl-C at a prompt cancels it, as Esc does; a request to stop ends the input.
    if (!interactive_ || stopRequested() != StopSignal::none || !takeUserBreak()) return false;
    stream_.clear();
    std::clearerr(stdin);
    line.assign(1, '\x1b');
    return true;
  }
  // A carriage return before the line feed belongs to the line end, unless
  // bytes after it were dropped: then the line is too long, whatever ends it.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool ScriptInput::nextLine(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

bool isCancelReply(const std::string& line) { return line == "\x1b" || line == kCancelWord; }

} // namespace standin
