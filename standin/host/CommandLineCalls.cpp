// The command-line calls that modules make: acedGetString, acutPrintf and
// acedCommand, served by the running host.
#include "CommandLine.h"
#include "HostFormat.h"
#include "HostText.h"
#include "Host.h"
#include "standin/sdk/AcEd.h"

#include <algorithm>
#include <cstdarg>
#include <deque>
#include <string>

using standin::CommandLine;
using standin::Host;

// Serves the modules' command-line calls through the running host's CommandLine, and fails at once
// when no host is running. Text crosses a conversion on the way: replies become host text for the
// module, and command arguments become terminal text. acedCommand queues its arguments as replies,
// runs the command, then clears the queue, so prompts inside that command take them before any
// input. This overload assumes a buffer for the longest reply and its terminator.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  return acedGetString(cronly, prompt, result, ACED_MAX_REPLY_LENGTH + 1);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t bufLen) {
  if (!result || bufLen == 0) return RTERROR;
  // From here on each failure leaves the caller an empty string, never old contents.
  result[0] = 0;
  if (!Host::isRunning()) return RTERROR;
  CommandLine& commandLine = Host::current().commandLine();
  std::string reply;
  if (commandLine.prompt(prompt ? prompt : ACRX_T(""), reply) != CommandLine::Reply::normal) {
    // Esc, a refused reply and the end of the input all look the same to the module.
    return RTCAN;
  }
  // Without cronly the space bar ends a reply, as Enter does.
  if (!cronly) reply.resize(std::min(reply.size(), reply.find(' ')));
  const std::basic_string<ACHAR> text = standin::toHostText(reply);
  // One place is kept for the terminator: a buffer of 10 takes 9 characters, and a buffer of 1
  // only an empty reply.
  const std::size_t limit = std::min<std::size_t>(bufLen - 1, ACED_MAX_REPLY_LENGTH);
  // The length is measured after conversion, in the units the buffer holds. A longer reply is
  // refused whole, not cut.
  if (text.size() > limit) {
    commandLine.writeMessage(standin::toHostText("\nThe reply is longer than " + std::to_string(limit) +
                                          " characters and was not taken."));
    return RTERROR;
  }
  std::copy(text.begin(), text.end(), result);
  result[text.size()] = 0;
  return RTNORM;
}

int acutPrintf(const ACHAR* formatText, ...) {
  if (!formatText || !Host::isRunning()) return -1;
  std::basic_string<ACHAR> text;
  std::va_list arguments;
  va_start(arguments, formatText);
  const bool formatted = standin::formatHostText(formatText, arguments, text);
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
  // The arguments are pairs of a type code and its value, up to RTNONE. A short arrives promoted
  // to int, so it is read as one.
  for (int type = rtype; type != RTNONE; type = va_arg(arguments, int)) {
    if (type == RTSTR) {
      const ACHAR* text = va_arg(arguments, const ACHAR*);
      tokens.push_back(text ? standin::toTerminalText(text) : std::string());
    } else if (type == RTSHORT) {
      tokens.push_back(std::to_string(va_arg(arguments, int)));
    } else if (type == RTREAL) {
      // std::to_string writes six decimals: 2.5 becomes "2.500000".
      tokens.push_back(std::to_string(va_arg(arguments, double)));
    } else {
      // The size of an unknown value cannot be told, so the list cannot be read past it, and
      // nothing is run.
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
  // Replies the command did not ask for would otherwise answer the next prompt of another command.
  host.commandLine().dropTokens();
  return ran ? RTNORM : RTERROR;
}
