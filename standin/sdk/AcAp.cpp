// The document manager's run-time classes and the way to reach it.
#include "AcAp.h"

#include "AcRxDefineMembers.h"
#include "RunningHost.h"

ACRX_DEFINE_MEMBERS(AcApDocManagerReactor, AcRxObject)
ACRX_DEFINE_MEMBERS(AcApDocManager, AcRxObject)

void AcApDocManagerReactor::documentToBeDestroyed(AcApDocument*) {}

AcApDocManager* acDocManagerPtr() {
  standin::RunningHost* host = standin::runningHost();
  return host ? &host->documentManager() : nullptr;
}
