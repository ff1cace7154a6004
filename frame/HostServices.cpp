// Service lookups in the system registry, checked by class.
#include "HostServices.h"

namespace {

// The command stack's class, found once in the class dictionary.
AcRxClass* commandStackClass() {
  static AcRxClass* cached = nullptr;
  if (!cached) cached = acrxFindAcRxClass(ACRX_T("AcEdCommandStack"));
  return cached;
}

// The registry entry, or null with a message when the host has none of
// the expected class: the caller then skips its step.
AcRxObject* service(const ACHAR* name, AcRxClass* expected) {
  AcRxDictionary* registry = acrxSysRegistry();
  AcRxObject* entry = registry ? registry->at(name) : nullptr;
  if (entry && expected && entry->isKindOf(expected)) return entry;
  acutPrintf(ACRX_T("\n the host service %s is not available!"), name);
  return nullptr;
}

} // namespace

AcRxDictionary* classDictionary() {
  return static_cast<AcRxDictionary*>(service(ACRX_T("ClassDictionary"), AcRxDictionary::desc()));
}

AcEdCommandStack* commandStack() {
  return static_cast<AcEdCommandStack*>(
      service(ACRX_T("ACAD_REGISTERED_COMMANDS"), commandStackClass()));
}

AcRxDynamicLinker* dynamicLinker() {
  return static_cast<AcRxDynamicLinker*>(
      service(ACRX_T("DynamicLinker"), AcRxDynamicLinker::desc()));
}
