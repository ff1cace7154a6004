// The command-line calls that modules make, acedGetString, acutPrintf and
// acedCommand, through the running host's port.
#include "AcEd.h"
#include "PrintfFormat.h"
#include "RunningHost.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

using standin::HostText;
using standin::RunningHost;

namespace {

// Numbers in a command's replies are plain ASCII digits in either width.
HostText asHostText(const std::string& digits) { return HostText(digits.begin(), digits.end()); }

} // namespace

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  // The extra place holds the NUL, so the limit below comes to min(133 - 1, 132) = 132 characters.
  return acedGetString(cronly, prompt, result, ACED_MAX_REPLY_LENGTH + 1);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t bufLen) {
  if (!result || bufLen == 0) return RTERROR;
  // Emptied before anything else can fail, so a cancelled or refused prompt still leaves a
  // terminated string. The bufLen check must come first, as this already writes one character.
  result[0] = 0;
  RunningHost* host = standin::runningHost();
  if (!host) return RTERROR;
  HostText reply;
  if (!host->prompt(prompt ? prompt : ACRX_T(""), reply)) return RTCAN;
  // Without cronly the space bar ends a reply, as Enter does.
  if (!cronly) reply.resize(std::min(reply.size(), reply.find(ACRX_T(' '))));
  // One place is kept for the NUL: a bufLen of 10 allows 9 characters, while 500 still allows only
  // 132. A longer reply is refused whole, never cut short.
  const std::size_t limit = std::min<std::size_t>(bufLen - 1, ACED_MAX_REPLY_LENGTH);
  if (reply.size() > limit) {
    host->print(ACRX_T("\nThe reply is longer than ") + asHostText(std::to_string(limit)) +
                ACRX_T(" characters and was not taken."));
    return RTERROR;
  }
  std::copy(reply.begin(), reply.end(), result);
  result[reply.size()] = 0;
  return RTNORM;
}

int acutPrintf(const ACHAR* formatText, ...) {
  RunningHost* host = standin::runningHost();
  if (!formatText || !host) return -1;
  HostText text;
  std::va_list arguments;
  va_start(arguments, formatText);
  const bool formatted = standin::formatHostText(formatText, arguments, text);
  // Ends the list before the result is checked, so the failing path ends it too.
  va_end(arguments);
  if (!formatted) return -1;
  host->print(text);
  return static_cast<int>(text.size());
}

int acedCommand(int rtype, ...) {
  RunningHost* host = standin::runningHost();
  if (!host) return RTERROR;
  std::vector<HostText> tokens;
  std::va_list arguments;
  va_start(arguments, rtype);
  bool wellFormed = true;
  // The first type code is the named parameter; later ones come from the list. RTSTR "ZOOM",
  // RTSHORT 5, RTNONE gives the tokens "ZOOM" and "5". Without RTNONE the loop would read past the
  // arguments.
  for (int type = rtype; type != RTNONE; type = va_arg(arguments, int)) {
    if (type == RTSTR) {
      const ACHAR* text = va_arg(arguments, const ACHAR*);
      tokens.push_back(text ? HostText(text) : HostText());
    } else if (type == RTSHORT) {
      tokens.push_back(asHostText(std::to_string(va_arg(arguments, int))));
    } else if (type == RTREAL) {
      // Fixed notation with six decimals: 2.5 is passed on as 2.500000.
      tokens.push_back(asHostText(std::to_string(va_arg(arguments, double))));
    } else {
      // The value's size is unknown here, so the list cannot be stepped past it; no part of the
      // command is run.
      wellFormed = false;
      break;
    }
  }
  va_end(arguments);
  if (!wellFormed || tokens.empty()) return RTERROR;
  return host->runCommand(std::move(tokens)) ? RTNORM : RTERROR;
}
