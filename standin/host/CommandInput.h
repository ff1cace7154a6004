// Where the host's command line takes its input from: one command or reply
// a line, as a person types it or a script holds it.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace standin {

// The longest reply or command line the host takes, in bytes: as much as a
// command line holds. The input keeps one byte more of a longer line, so
// that the command line can tell it was longer and refuse it.
constexpr std::size_t kMaxReplyBytes = 65536;

class CommandInput {
public:
  virtual ~CommandInput() = default;
  // The next line without its line end (at most kMaxReplyBytes + 1 bytes of
  // it; the rest of a longer line is read and dropped); false when the
  // input has ended.
  virtual bool nextLine(std::string& line) = 0;
  // True when a person types the input, who sees it echoed by the terminal.
  virtual bool isInteractive() const { return false; }
  // False when every line is the text itself: then no line stands for Esc.
  virtual bool hasCancelReplies() const { return true; }
};

// Lines read from a stream: standard input or a script file.
class StreamInput : public CommandInput {
public:
  StreamInput(std::istream& stream, bool interactive) : stream_(stream), interactive_(interactive) {}
  bool nextLine(std::string& line) override;
  bool isInteractive() const override { return interactive_; }

private:
  std::istream& stream_;
  bool interactive_;
};

// Lines given in advance, as a test or a caller scripts a session.
class ScriptInput : public CommandInput {
public:
  explicit ScriptInput(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool nextLine(std::string& line) override;

private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Replies given as data, as a caller's arguments: a line holding only the
// Esc character or the word *Cancel* is that text, a name like any other.
class DataReplies : public ScriptInput {
public:
  using ScriptInput::ScriptInput;
  bool hasCancelReplies() const override { return false; }
};

// A reply that cancels the prompt, as the Esc key does: the Esc character
// alone on its line, or the word the host prints for it.
bool isCancelReply(const std::string& line);
constexpr const char* kCancelWord = "*Cancel*";

} // namespace standin
