// The status-bar meter and break checks of an import, kept rare so that
// they cost nothing next to the faces.
#include "ImportProgress.h"

#include "seam/HostSdk.h"

#include <climits>

ImportProgress::ImportProgress(long long total) {
  if (total < 0) total = 0;
  while ((total >> shift_) > INT_MAX) ++shift_;
  acedSetStatusBarProgressMeter(ACRX_T("Importing STL"), 0, static_cast<int>(total >> shift_));
}

ImportProgress::~ImportProgress() { acedRestoreStatusBar(); }

bool ImportProgress::stopsAt(int facetsRead, long long position) {
  acedSetStatusBarProgressMeterPos(static_cast<int>((position < 0 ? 0 : position) >> shift_));
  if (!acedUsrBrk()) return false;
  acutPrintf(ACRX_T("\n import cancelled after %d facets!"), facetsRead);
  return true;
}
