// The one port through which the SDK reaches the running host: the host
// registers its side here at start-up, and the SDK's entry points find it
// without knowing its type. Tests put a port in front of it to inject faults.
#pragma once

#include "AcAp.h"
#include "AcRx.h"

#include <string>
#include <string_view>
#include <vector>

class AcDbDatabase;

namespace standin {

using HostText = std::basic_string<ACHAR>;
using HostTextView = std::basic_string_view<ACHAR>;

class RunningHost {
public:
  // Shows the prompt and takes the next reply; false when the user
  // cancelled (Esc) or the input ended.
  virtual bool prompt(HostTextView prompt, HostText& reply) = 0;
  // A command's message to the user, shown as written.
  virtual void print(HostTextView text) = 0;
  // Runs the command named first, the rest its replies before any input;
  // false when there is no such command.
  virtual bool runCommand(std::vector<HostText> nameAndReplies) = 0;

  virtual void startMeter(HostTextView label, int minimum, int maximum) = 0;
  // False when no meter is shown.
  virtual bool moveMeter(int position) = 0;
  virtual void restoreStatusBar() = 0;
  // True when the user asked to break off since the last check; takes the request.
  virtual bool takeUserBreak() = 0;

  virtual AcRxDictionary& registry() = 0;
  virtual AcApDocManager& documentManager() = 0;
  // Asks on the command line for a file, as the host's file dialog does:
  // false when the user cancelled or gave no name, else the full path.
  virtual bool chooseFile(HostTextView prompt, HostText& path) = 0;
  virtual AcDbDatabase& workingDatabase() = 0;

protected:
  ~RunningHost() = default;
};

// Null while no host runs. Registering a port also makes s_pServices answer
// with its working database; null ends both.
RunningHost* runningHost();
void registerRunningHost(RunningHost* host);

} // namespace standin
