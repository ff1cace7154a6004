// The status-bar and user-break calls that modules make, through the
// running host's port.
#include "AcEd.h"
#include "RunningHost.h"

// The calls here look up the running host each time and hold no state of their own. A range of 5
// to 5 is accepted, 5 to 4 refused.
int acedSetStatusBarProgressMeter(const ACHAR* pszLabel, int nMinPos, int nMaxPos) {
  standin::RunningHost* host = standin::runningHost();
  if (!host || nMinPos > nMaxPos) return -1;
  host->startMeter(pszLabel ? pszLabel : ACRX_T(""), nMinPos, nMaxPos);
  return 0;
}

int acedSetStatusBarProgressMeterPos(int nPos) {
  standin::RunningHost* host = standin::runningHost();
  return host && host->moveMeter(nPos) ? 0 : -1;
}

void acedRestoreStatusBar() {
  if (standin::RunningHost* host = standin::runningHost()) host->restoreStatusBar();
}

int acedUsrBrk() {
  standin::RunningHost* host = standin::runningHost();
  // Without a host this gives 0, so a polling loop simply carries on.
  return host && host->takeUserBreak() ? 1 : 0;
}
