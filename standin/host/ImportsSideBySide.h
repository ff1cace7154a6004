// Several models imported at once, each by a one-shot import in a host
// process of its own (the SDK's state is one a process).
#pragma once

#include "ImportPlan.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace standin {

struct SideBySideRequest {
  std::string program; // this host program's file
  std::string module;  // the module's file
  bool layerGiven = false;
  std::string layer;
  bool quiet = false;
  unsigned jobs = 1; // models importing at once (a host flushing its last file makes way)
};

// Imports every planned model, up to request.jobs at once, the hosts that
// have only their last flush left beside them (ChildProcess::waitForHandOn);
// every host has ended when it returns. What each one writes comes out
// whole, in the order of the plan: its transcript on transcript, its
// messages and closing line on errors. A stop requested of this process, or
// a host that a signal ends, is passed on to the hosts still running, those
// flushing too, and starts no more. Returns the worst of the statuses
// (ExitStatuses.h).
int importSideBySide(const SideBySideRequest& request, const std::vector<PlannedImport>& imports,
                     std::ostream& transcript, std::ostream& errors);

} // namespace standin
