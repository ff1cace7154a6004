// Reactors of the document manager and its notifications.
#include "DocumentManager.h"

#include <algorithm>

namespace standin {

void DocumentManager::addReactor(AcApDocManagerReactor* reactor) {
  if (reactor && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end()) {
    reactors_.push_back(reactor);
  }
}

void DocumentManager::removeReactor(AcApDocManagerReactor* reactor) {
  std::erase(reactors_, reactor);
}

void DocumentManager::notifyDocumentToBeDestroyed(AcApDocument* document) {
  // A copy: a reactor may remove itself while it is told.
  const std::vector<AcApDocManagerReactor*> told = reactors_;
  for (AcApDocManagerReactor* each : told) each->documentToBeDestroyed(document);
}

} // namespace standin
