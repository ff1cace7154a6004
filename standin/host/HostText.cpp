// The host's text of either width through the platform's one conversion.
#include "HostText.h"

#include "standin/win/CodeUnits.h"
#include "standin/win/TextEncoding.h"

namespace standin {
namespace {

// Converts between the terminal's UTF-8 and the host's ACHAR strings. A UNICODE build needs one
// step, as ACHAR is wide there; a narrow build goes through wide text in between. That second step
// is one pair of functions for plain text and another for file names, so a name must go both ways
// through the file name functions.
std::wstring wideOfTerminalText(std::string_view terminalText) {
  return text::fromUtf8<wchar_t>(terminalText);
}

} // namespace

std::string toTerminalText(std::basic_string_view<ACHAR> text) {
#ifdef UNICODE
  return text::toUtf8(text);
#else
  // The widened result lives until this statement ends, long enough for toUtf8 to read the view.
  return text::toUtf8(std::wstring_view(widenHostText(text)));
#endif
}

std::basic_string<ACHAR> toHostText(std::string_view terminalText) {
#ifdef UNICODE
  return wideOfTerminalText(terminalText);
#else
  return narrowHostText(wideOfTerminalText(terminalText));
#endif
}

std::string fileNameToTerminalText(std::basic_string_view<ACHAR> fileName) {
#ifdef UNICODE
  return text::toUtf8(fileName);
#else
  return text::toUtf8(std::wstring_view(widenFileName(fileName)));
#endif
}

std::basic_string<ACHAR> toHostFileName(std::string_view terminalText) {
#ifdef UNICODE
  return wideOfTerminalText(terminalText);
#else
  return narrowFileName(wideOfTerminalText(terminalText));
#endif
}

std::basic_string<ACHAR> hostFileNameOf(std::string_view programName) {
#ifdef UNICODE
  return wideFileNameOf(programFileName(programName));
#else
  return narrowFileNameOf(programFileName(programName));
#endif
}

} // namespace standin
