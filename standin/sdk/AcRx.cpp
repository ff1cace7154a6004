// The run-time class system and the entry points to the system registry.
#include "AcRx.h"

#include "AcEd.h"
#include "AcRxDefineMembers.h"
#include "RunningHost.h"

// Links constant class descriptors into a chain of parents that ends here, at the one with a null
// parent; casts and kind checks walk it upward. The free functions look up host services by name
// in the running host's registry and cast what they find. With no running host, class lookups give
// null.
constinit AcRxClass ACRX_DESCRIPTOR_OF(AcRxObject)(ACRX_T("AcRxObject"), nullptr);

AcRxClass* AcRxObject::desc() { return &ACRX_DESCRIPTOR_OF(AcRxObject); }

AcRxClass* AcRxObject::isA() const { return &ACRX_DESCRIPTOR_OF(AcRxObject); }

ACRX_DEFINE_MEMBERS(AcRxClass, AcRxObject)

const ACHAR* AcRxClass::name() const { return name_; }

// A class counts as derived from itself; a null argument matches nothing, since the walk ends
// before comparing it.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  for (const AcRxClass* each = this; each; each = each->parent_) {
    if (each == other) return true;
  }
  return false;
}

ACRX_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)
ACRX_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)
ACRX_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)
ACRX_DEFINE_MEMBERS(AcEdCommand, AcRxObject)

AcRxDictionary* acrxSysRegistry() {
  standin::RunningHost* host = standin::runningHost();
  return host ? &host->registry() : nullptr;
}

AcRxDictionary* acrxGetClassDictionary() {
  AcRxDictionary* registry = acrxSysRegistry();
  // The cast gives null for an entry of another class.
  return registry ? AcRxDictionary::cast(registry->at(ACRX_T("ClassDictionary"))) : nullptr;
}

AcRxClass* acrxFindAcRxClass(const ACHAR* name) {
  AcRxDictionary* classes = acrxClassDictionary;
  return classes ? AcRxClass::cast(classes->at(name)) : nullptr;
}

bool acrxRegisterAppMDIAware(void* appId) {
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  return linker && linker->registerAppMDIAware(appId);
}
