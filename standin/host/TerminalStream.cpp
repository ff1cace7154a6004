// Control characters escaped on their way to a terminal.
#include "TerminalStream.h"

#include <streambuf>

namespace standin {
namespace {

constexpr unsigned char kC1Lead = 0xC2; // UTF-8's first byte of U+0080 to U+00BF

bool isC0OrDelete(unsigned char byte) {
  return (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F;
}

bool isC1Trail(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

void appendEscaped(std::string& to, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  to += "\\x";
  to += kDigits[byte >> 4];
  to += kDigits[byte & 0xF];
}

} // namespace

std::string escapeControlCharacters(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == kC1Lead && at + 1 < text.size() &&
        isC1Trail(static_cast<unsigned char>(text[at + 1]))) {
      appendEscaped(escaped, byte);
      appendEscaped(escaped, static_cast<unsigned char>(text[++at]));
    } else if (isC0OrDelete(byte)) {
      appendEscaped(escaped, byte);
    } else {
      escaped += static_cast<char>(byte);
    }
  }
  return escaped;
}

// Unbuffered, so that what it writes keeps its place among what others
// write to the same terminal; only a C1 lead byte waits for the next one.
class TerminalStream::EscapingBuffer : public std::streambuf {
public:
  explicit EscapingBuffer(std::streambuf* target) : target_(target) {}
  ~EscapingBuffer() override {
    if (leadPending_) target_->sputc(static_cast<char>(kC1Lead));
  }

protected:
  int_type overflow(int_type next) override {
    if (traits_type::eq_int_type(next, traits_type::eof())) return traits_type::not_eof(next);
    const char byte = traits_type::to_char_type(next);
    return xsputn(&byte, 1) == 1 ? next : traits_type::eof();
  }

  std::streamsize xsputn(const char* data, std::streamsize count) override {
    std::string text;
    if (leadPending_) text += static_cast<char>(kC1Lead);
    text.append(data, static_cast<std::size_t>(count));
    // A lead byte at the end waits to see whether a C1 character follows.
    leadPending_ = !text.empty() && static_cast<unsigned char>(text.back()) == kC1Lead;
    if (leadPending_) text.pop_back();
    const std::string escaped = escapeControlCharacters(text);
    const auto size = static_cast<std::streamsize>(escaped.size());
    return target_->sputn(escaped.data(), size) == size ? count : 0;
  }

  int sync() override { return target_->pubsync(); }

private:
  std::streambuf* target_;
  bool leadPending_ = false;
};

TerminalStream::TerminalStream(std::ostream& target, bool isTerminal)
    : std::ostream(target.rdbuf()),
      escaping_(isTerminal ? std::make_unique<EscapingBuffer>(target.rdbuf()) : nullptr) {
  if (escaping_) rdbuf(escaping_.get());
}

TerminalStream::~TerminalStream() { flush(); }

} // namespace standin
