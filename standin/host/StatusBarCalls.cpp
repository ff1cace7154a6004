// The status-bar and user-break calls that modules make.
#include "Host.h"
#include "StatusBar.h"
#include "HostText.h"
#include "UserBreak.h"
#include "standin/sdk/AcEd.h"

using standin::Host;

// Forwards module calls to the running host's status bar, returning -1 when no host runs, the
// range is reversed or no meter is shown. A position outside the range still returns 0, because
// the meter clamps it.
int acedSetStatusBarProgressMeter(const ACHAR* pszLabel, int nMinPos, int nMaxPos) {
  if (!Host::isRunning() || nMinPos > nMaxPos) return -1;
  Host::current().statusBar().startMeter(pszLabel ? standin::toTerminalText(pszLabel) : "",
                                         nMinPos, nMaxPos);
  return 0;
}

int acedSetStatusBarProgressMeterPos(int nPos) {
  if (!Host::isRunning() || !Host::current().statusBar().meterShown()) return -1;
  Host::current().statusBar().setMeterPosition(nPos);
  return 0;
}

void acedRestoreStatusBar() {
  if (Host::isRunning()) Host::current().statusBar().restore();
}

int acedUsrBrk() { return standin::takeUserBreak() ? 1 : 0; }
