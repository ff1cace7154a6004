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

namespace {

// Why a reply is not taken, or nothing.
std::string refusalOf(const std::string& reply) {
  if (reply.size() > kMaxReplyBytes) {
    return "\nThe reply is longer than " + std::to_string(kMaxReplyBytes) +
           " bytes and was not taken.";
  }
  if (reply.find('\0') != std::string::npos) return "\nThe reply holds a NUL byte and was not taken.";
  return {};
}

} // namespace

CommandLine::CommandLine(CommandInput& input, std::ostream& transcript)
    : input_(input), transcript_(transcript) {}

void CommandLine::writeTerminalText(std::string_view text) {
  if (text.empty()) return;
  // An echoed reply ends its line unless the text starts a new one itself.
  if (echoOpen_ && text.front() != '\n') transcript_ << '\n';
  echoOpen_ = false;
  lineOpen_ = text.back() != '\n';
  transcript_ << text;
  // Flushed as it goes, so that what the session showed survives its end.
  transcript_.flush();
}

void CommandLine::write(std::basic_string_view<ACHAR> text) {
  writeTerminalText(toTerminalText(text));
}

void CommandLine::writeMessage(std::basic_string_view<ACHAR> text) {
  write(text);
  ++messageCount_;
  if (!messageCopy_) return;
  std::string line = toTerminalText(text);
  line.erase(0, line.find_first_not_of("\n "));
  while (!line.empty() && line.back() == '\n') line.pop_back();
  if (line.empty()) return;
  *messageCopy_ << line << '\n';
  messageCopy_->flush();
}

CommandLine::Reply CommandLine::prompt(std::basic_string_view<ACHAR> prompt, std::string& reply) {
  write(prompt);
  reply.clear();
  bool echo = true;
  bool mayCancel = true;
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
    mayCancel = input_.hasCancelReplies();
  }
  if (const std::string refusal = refusalOf(reply); !refusal.empty()) {
    // Not echoed: the reply is too long to show, or would not show as it is.
    reply.clear();
    writeMessage(toHostText(refusal));
    return Reply::cancelled;
  }
  const bool cancelled = mayCancel && isCancelReply(reply);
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
  if (echoOpen_ || lineOpen_) transcript_ << '\n';
  echoOpen_ = lineOpen_ = false;
  transcript_.flush();
}

} // namespace standin
