// The running host as the SDK reaches it: the host registers itself here at
// start-up, so that the SDK's entry points find it without knowing its type.
#pragma once

#include "AcAp.h"
#include "AcRx.h"

#include <string>
#include <string_view>

namespace standin {

class RunningHost {
public:
  virtual AcRxDictionary& registry() = 0;
  virtual AcApDocManager& documentManager() = 0;
  // Asks on the command line for a file, as the host's file dialog does:
  // false when the user cancelled or gave no name, else the full path.
  virtual bool chooseFile(std::basic_string_view<ACHAR> prompt,
                          std::basic_string<ACHAR>& path) = 0;

protected:
  ~RunningHost() = default;
};

// Null while no host runs; a host registers itself, and null when it ends.
RunningHost* runningHost();
void registerRunningHost(RunningHost* host);

} // namespace standin
