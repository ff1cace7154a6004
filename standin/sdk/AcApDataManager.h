// The host SDK's per-document data manager: data of type T for each open
// document, kept while the document manager follows the documents.
#pragma once

#include "AcAp.h"

#include <map>

template <class T>
class AcApDataManager : public AcApDocManagerReactor {
public:
  AcApDataManager() {
    if (AcApDocManager* documents = acDocManagerPtr()) documents->addReactor(this);
  }
  ~AcApDataManager() override {
    if (AcApDocManager* documents = acDocManagerPtr()) documents->removeReactor(this);
    m_DataList.clear();
  }
  AcApDataManager(const AcApDataManager&) = delete;
  AcApDataManager& operator=(const AcApDataManager&) = delete;

  // The reactor class as the class dictionary holds it, found once.
  AcRxClass* isA() const override {
    static AcRxClass* reactorClass = nullptr;
    if (!reactorClass) reactorClass = acrxFindAcRxClass(ACRX_T("AcApDocManagerReactor"));
    return reactorClass;
  }

  void documentToBeDestroyed(AcApDocument* document) override { m_DataList.erase(document); }

private:
  std::map<AcApDocument*, T> m_DataList;
};
