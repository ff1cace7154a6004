// The release-16 host's boundary-representation module, acbr16.dbx: loaded
// on a module's request, it registers the class AcBrEntity while it is loaded.
#include "standin/sdk/AcRx.h"

namespace {

AcRxClass& boundaryEntityClass() {
  static AcRxClass descriptor(ACRX_T("AcBrEntity"), AcRxObject::desc());
  return descriptor;
}

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void*) {
  AcRxDictionary* classes = acrxClassDictionary;
  if (!classes) return AcRx::kRetOK;
  const ACHAR* name = boundaryEntityClass().name();
  if (message == AcRx::kInitAppMsg && !classes->has(name)) {
    classes->atPut(name, &boundaryEntityClass());
  } else if (message == AcRx::kUnloadAppMsg && classes->at(name) == &boundaryEntityClass()) {
    classes->remove(name);
  }
  return AcRx::kRetOK;
}
