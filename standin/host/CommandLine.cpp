// Prompts, replies and the transcript.
#include "CommandLine.h"

#include "HostText.h"

#include <cctype>

namespace standin {

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& each : upper) each = static_cast<char>(std::toupper(static_cast<unsigned char>(each)));
  return upper;
}

CommandLine::CommandLine(CommandInput& input, std::ostream& transcript)
    : input_(input), transcript_(transcript) {}

void CommandLine::writeTerminalText(std::string_view text) {
  if (text.empty()) return;
  // An echoed reply ends its line unless the text starts a new one itself.
  if (echoOpen_ && text.front() != '\n') transcript_ << '\n';
  echoOpen_ = false;
  transcript_ << text;
  if (input_.isInteractive()) transcript_.flush();
}

void CommandLine::write(std::basic_string_view<ACHAR> text) {
  writeTerminalText(toTerminalText(text));
}

CommandLine::Reply CommandLine::prompt(std::basic_string_view<ACHAR> prompt, std::string& reply) {
  write(prompt);
  reply.clear();
  bool echo = true;
  if (!tokens_.empty()) {
    reply = std::move(tokens_.front());
    tokens_.pop_front();
  } else {
    transcript_.flush();
    if (!input_.nextLine(reply)) {
      finishLine();
      return Reply::ended;
    }
    echo = !input_.isInteractive();
  }
  const bool cancelled = isCancelReply(reply);
  if (echo) {
    transcript_ << (cancelled ? kCancelWord : reply);
    echoOpen_ = true;
  }
  if (cancelled) {
    reply.clear();
    return Reply::cancelled;
  }
  return Reply::normal;
}

void CommandLine::finishLine() {
  if (echoOpen_) transcript_ << '\n';
  echoOpen_ = false;
  transcript_.flush();
}

} // namespace standin
