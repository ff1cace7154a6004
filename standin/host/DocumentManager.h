// The host's document manager: its one document, the drawing, and the
// reactors that modules add.
#pragma once

#include "standin/sdk/AcAp.h"

#include <vector>

namespace standin {

class DocumentManager : public AcApDocManager {
public:
  void addReactor(AcApDocManagerReactor* reactor) override;
  void removeReactor(AcApDocManagerReactor* reactor) override;

  // Tells every reactor that the document is about to be destroyed.
  void notifyDocumentToBeDestroyed(AcApDocument* document);
  const std::vector<AcApDocManagerReactor*>& reactors() const { return reactors_; }

private:
  std::vector<AcApDocManagerReactor*> reactors_; // in the order added
};

} // namespace standin
