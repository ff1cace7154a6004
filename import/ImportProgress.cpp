// The status-bar meter and break checks of an import, kept rare so that
// they cost nothing next to the faces.
#include "ImportProgress.h"

#include "frame/HostSdk.h"

namespace {
constexpr int kFacetsBetweenChecks = 4096;
}

ImportProgress::ImportProgress(int total) : total_(total > 0 ? total : 0) {
  acedSetStatusBarProgressMeter(ACRX_T("Importing STL"), 0, total_);
}

ImportProgress::~ImportProgress() { acedRestoreStatusBar(); }

bool ImportProgress::stopsBefore(int facetsRead, int position) {
  if (facetsRead == 0 || facetsRead % kFacetsBetweenChecks != 0) return false;
  acedSetStatusBarProgressMeterPos(position);
  if (!acedUsrBrk()) return false;
  acutPrintf(ACRX_T("\n import cancelled after %d facets!"), facetsRead);
  return true;
}
