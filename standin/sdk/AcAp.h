// The host's document manager and the reactors that follow its documents.
#pragma once

#include "AcRx.h"

class AcApDocument;

class AcApDocManagerReactor : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);
  // The document is about to be destroyed.
  virtual void documentToBeDestroyed(AcApDocument* document);
};

class AcApDocManager : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcApDocManager);
  virtual void addReactor(AcApDocManagerReactor* reactor) = 0;
  virtual void removeReactor(AcApDocManagerReactor* reactor) = 0;
};

// The host's document manager; null when there is none (no host running).
AcApDocManager* acDocManagerPtr();
