// The host's command line: prompts, replies and the transcript of both.
#pragma once

#include "CommandInput.h"
#include "standin/sdk/AdAChar.h"

#include <deque>
#include <ostream>
#include <string>
#include <string_view>

namespace standin {

// Command names and options as the host compares them.
std::string upperCase(std::string_view text);

class CommandLine {
public:
  enum class Reply { normal, cancelled, ended };

  CommandLine(CommandInput& input, std::ostream& transcript);

  // Shows text exactly as given.
  void write(std::basic_string_view<ACHAR> text);
  void writeTerminalText(std::string_view text);
  // A command's message to the user: shown as written, counted, and copied
  // as one line to the message copy when one is set.
  void writeMessage(std::basic_string_view<ACHAR> text);
  int messageCount() const { return messageCount_; }
  void copyMessagesTo(std::ostream* copy) { messageCopy_ = copy; }
  // Shows the prompt and takes the next reply: a token that a running host
  // command was given, or else the next input line. A reply that the
  // terminal did not show is echoed after the prompt. A reply longer than
  // kMaxReplyBytes or holding a NUL byte is refused with a message and
  // counts as Esc.
  Reply prompt(std::basic_string_view<ACHAR> prompt, std::string& reply);
  // Replies for the host command that is about to run, taken before any input.
  void supplyTokens(std::deque<std::string> tokens) { tokens_ = std::move(tokens); }
  void dropTokens() { tokens_.clear(); }
  // Ends the transcript's last line.
  void finishLine();
  bool isInteractive() const { return input_.isInteractive(); }

private:
  CommandInput& input_;
  std::ostream& transcript_;
  std::ostream* messageCopy_ = nullptr;
  int messageCount_ = 0;
  std::deque<std::string> tokens_;
  bool echoOpen_ = false; // an echoed reply waits for its line end
  bool lineOpen_ = false; // the last text shown did not end its line
};

} // namespace standin
