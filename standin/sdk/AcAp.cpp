// The document manager's run-time classes and the way to reach it.
#include "AcAp.h"

#include "AcRxDefineMembers.h"
#include "standin/host/DocumentManager.h"
#include "standin/host/Host.h"

ACRX_DEFINE_MEMBERS(AcApDocManagerReactor, AcRxObject)
ACRX_DEFINE_MEMBERS(AcApDocManager, AcRxObject)

void AcApDocManagerReactor::documentToBeDestroyed(AcApDocument*) {}

AcApDocManager* acDocManagerPtr() {
  return standin::Host::isRunning() ? &standin::Host::current().documentManager() : nullptr;
}
