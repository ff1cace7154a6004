// The command-line calls that modules make: acedGetString, acutPrintf and
// acedCommand, served by the running host.
#include "CommandLine.h"
#include "HostText.h"
#include "Host.h"
#include "standin/sdk/AcEd.h"

#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>
#include <cwchar>
#include <deque>
#include <vector>

using standin::CommandLine;
using standin::Host;

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  return acedGetString(cronly, prompt, result, ACED_MAX_REPLY_LENGTH + 1);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t bufLen) {
  if (!result || bufLen == 0) return RTERROR;
  result[0] = 0;
  if (!Host::isRunning()) return RTERROR;
  CommandLine& commandLine = Host::current().commandLine();
  std::string reply;
  if (commandLine.prompt(prompt ? prompt : ACRX_T(""), reply) != CommandLine::Reply::normal) {
    return RTCAN;
  }
  // Without cronly the space bar ends a reply, as Enter does.
  if (!cronly) reply.resize(std::min(reply.size(), reply.find(' ')));
  const std::basic_string<ACHAR> text = standin::toHostText(reply);
  const std::size_t limit = std::min<std::size_t>(bufLen - 1, ACED_MAX_REPLY_LENGTH);
  if (text.size() > limit) {
    commandLine.writeMessage(standin::toHostText("\nThe reply is longer than " + std::to_string(limit) +
                                          " characters and was not taken."));
    return RTERROR;
  }
  std::copy(text.begin(), text.end(), result);
  result[text.size()] = 0;
  return RTNORM;
}

namespace {

#ifdef UNICODE
// The host's wide printf reads %s and %c as wide, %S and %C as narrow, as
// the platform's C library does; the local one needs the l and h modifiers.
// False for %n, which the host refuses.
bool toLocalWideFormat(const wchar_t* format, std::wstring& local) {
  for (const wchar_t* at = format; *at; ++at) {
    local += *at;
    if (*at != L'%') continue;
    if (at[1] == L'%') {
      local += *++at;
      continue;
    }
    bool sized = false;
    while (at[1] && !std::wcschr(L"diouxXeEfFgGaAcCsSpn", at[1])) {
      sized = sized || std::wcschr(L"hlLjztwI", at[1]);
      local += *++at;
    }
    if (!at[1]) break;
    const wchar_t conversion = *++at;
    if (conversion == L'n') return false;
    if ((conversion == L's' || conversion == L'c') && !sized) local += L'l';
    if (conversion == L'S' || conversion == L'C') {
      if (!sized) local += L'h';
      local += static_cast<wchar_t>(std::towlower(conversion));
    } else {
      local += conversion;
    }
  }
  return true;
}

bool format(const wchar_t* format, std::va_list arguments, std::wstring& text) {
  std::wstring local;
  if (!toLocalWideFormat(format, local)) return false;
  for (std::size_t size = 256;; size *= 2) {
    text.resize(size);
    std::va_list copy;
    va_copy(copy, arguments);
    const int written = std::vswprintf(text.data(), size, local.c_str(), copy);
    va_end(copy);
    if (written >= 0) {
      text.resize(written);
      return true;
    }
    if (size > (1u << 24)) return false;
  }
}
#else
bool format(const char* format, std::va_list arguments, std::string& text) {
  for (const char* at = format; *at; ++at) {
    if (*at != '%') continue;
    ++at;
    while (*at && !std::strchr("diouxXeEfFgGaAcsSpn%", *at)) ++at;
    if (*at == 'n') return false;
    if (!*at) break;
  }
  std::va_list copy;
  va_copy(copy, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return false;
  text.resize(length + 1);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  text.resize(length);
  return true;
}
#endif

} // namespace

int acutPrintf(const ACHAR* formatText, ...) {
  if (!formatText || !Host::isRunning()) return -1;
  std::basic_string<ACHAR> text;
  std::va_list arguments;
  va_start(arguments, formatText);
  const bool formatted = format(formatText, arguments, text);
  va_end(arguments);
  if (!formatted) return -1;
  Host::current().commandLine().writeMessage(text);
  return static_cast<int>(text.size());
}

int acedCommand(int rtype, ...) {
  if (!Host::isRunning()) return RTERROR;
  std::deque<std::string> tokens;
  std::va_list arguments;
  va_start(arguments, rtype);
  bool wellFormed = true;
  for (int type = rtype; type != RTNONE; type = va_arg(arguments, int)) {
    if (type == RTSTR) {
      const ACHAR* text = va_arg(arguments, const ACHAR*);
      tokens.push_back(text ? standin::toTerminalText(text) : std::string());
    } else if (type == RTSHORT) {
      tokens.push_back(std::to_string(va_arg(arguments, int)));
    } else if (type == RTREAL) {
      tokens.push_back(std::to_string(va_arg(arguments, double)));
    } else {
      wellFormed = false;
      break;
    }
  }
  va_end(arguments);
  if (!wellFormed || tokens.empty()) return RTERROR;
  Host& host = Host::current();
  const std::string name = std::move(tokens.front());
  tokens.pop_front();
  // The host echoes the commands that a module runs, as the command line shows them.
  host.commandLine().write(standin::toHostText("\nCommand: " + name));
  host.commandLine().supplyTokens(std::move(tokens));
  const bool ran = host.runCommand(name);
  host.commandLine().dropTokens();
  return ran ? RTNORM : RTERROR;
}
