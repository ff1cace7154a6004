// Reading command-line input from streams and from prepared lines.
#include "CommandInput.h"

#include "UserBreak.h"
#include "standin/win/StopRequests.h"

#include <cstdio>
#include <optional>

namespace standin {

namespace {

// How reading a line ended.
enum class LineEnd { read, inputEnded, broken };

// Whether a stop or a break has come: a line without end, from a device or
// a pipe that never ends it, still gives way to either, and so does a read
// that the signal interrupted.
std::optional<LineEnd> interruption() {
  if (stopRequested() != StopSignal::none) return LineEnd::inputEnded;
  if (userBreakRequested()) return LineEnd::broken;
  return std::nullopt;
}

// Reads up to the line end, keeping no more than limit bytes, so that a line
// of any length costs no more memory than a line the host takes; cut tells
// whether bytes were dropped.
LineEnd readLine(std::istream& stream, std::string& line, std::size_t limit, bool& cut) {
  line.clear();
  cut = false;
  std::streambuf* const buffer = stream.rdbuf();
  bool readAny = false;
  for (;;) {
    if (const std::optional<LineEnd> end = interruption()) return *end;
    const auto next = buffer->sbumpc();
    if (next == std::char_traits<char>::eof()) {
      if (const std::optional<LineEnd> end = interruption()) return *end;
      stream.setstate(readAny ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
      return readAny ? LineEnd::read : LineEnd::inputEnded;
    }
    readAny = true;
    if (next == '\n') return LineEnd::read;
    if (line.size() < limit) {
      line += static_cast<char>(next);
    } else {
      cut = true;
    }
  }
}

} // namespace

bool StreamInput::nextLine(std::string& line) {
  // A break asked for before the line began is not the line's.
  takeUserBreak();
  bool cut = false;
  switch (readLine(stream_, line, kMaxReplyBytes + 1, cut)) {
  case LineEnd::inputEnded:
    // The input's end, or a request to stop.
    return false;
  case LineEnd::broken:
    // Ctrl-C while a line is read, however long it is, acts as Esc: what was
    // read of the line is dropped, and the input goes on after it.
    takeUserBreak();
    stream_.clear();
    std::clearerr(stdin);
    line.assign(1, '\x1b');
    return true;
  case LineEnd::read: break;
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
