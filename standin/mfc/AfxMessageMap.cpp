// CCmdTarget's message map and the dispatch that walks the maps.
#include "AfxMessageMap.h"

// Gives CCmdTarget its class record and an empty message map whose null base link ends the
// dispatch walk. Dispatch starts at the object's own class through the virtual GetMessageMap, so a
// derived class's handler wins over its base's.
CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", sizeof(CCmdTarget), 0xFFFF, nullptr,
                                             &CObject::GetThisClass};

CRuntimeClass* CCmdTarget::GetThisClass() { return &CCmdTarget::classCCmdTarget; }

CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &CCmdTarget::classCCmdTarget; }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

bool CCmdTarget::DispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
      // ON_MESSAGE stores code 0; entries with another code are passed over.
      if (entry->nMessage != message || entry->nCode != 0) continue;
      if (entry->nSig == AfxSig_lwl) {
        const AFX_PMSG_LWL handler = AfxHandlerOfSignatureLwl(entry->pfn);
        // The entry holds a CWnd member pointer cast to the common type, so it is cast back before
        // the call, and this object must be a CWnd.
        result = (reinterpret_cast<CWnd*>(this)->*handler)(wParam, lParam);
        return true;
      }
    }
  }
  return false;
}
