// MFC's command targets and message maps, with the dispatch that walks them.
#pragma once

#include "AfxObject.h"

class CCmdTarget;
class CWnd;

typedef void (CCmdTarget::*AFX_PMSG)();
typedef LRESULT (CWnd::*AFX_PMSG_LWL)(WPARAM, LPARAM);

// Signature codes of message handlers.
enum AfxSig : UINT { AfxSig_end = 0, AfxSig_lwl = 1 };

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// A handler as a map entry stores it, in the one pointer type of all entries;
// the entry's signature code says how to call it again.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
inline AFX_PMSG AfxStoredHandler(AFX_PMSG_LWL handler) {
  return reinterpret_cast<AFX_PMSG>(handler);
}
inline AFX_PMSG_LWL AfxHandlerOfSignatureLwl(AFX_PMSG stored) {
  return reinterpret_cast<AFX_PMSG_LWL>(stored);
}
#pragma GCC diagnostic pop

#define DECLARE_MESSAGE_MAP()                                                                  \
protected:                                                                                     \
  static const AFX_MSGMAP* GetThisMessageMap();                                                \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                 \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }            \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                            \
    [[maybe_unused]] typedef theClass ThisClass;                                               \
    typedef baseClass TheBaseClass;                                                            \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define ON_MESSAGE(message, memberFxn)                                                         \
  {message, 0, 0, 0, AfxSig_lwl,                                                               \
   AfxStoredHandler(static_cast<AFX_PMSG_LWL>(&ThisClass::memberFxn))},

#define END_MESSAGE_MAP()                                                                      \
  {0, 0, 0, 0, AfxSig_end, nullptr}                                                            \
  }                                                                                            \
  ;                                                                                            \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                          \
  }

class CCmdTarget : public CObject {
public:
  static CRuntimeClass classCCmdTarget;
  static CRuntimeClass* GetThisClass();
  CRuntimeClass* GetRuntimeClass() const override;

  // Finds the handler of a window message in this object's maps, nearest
  // class first; false when no map handles it.
  bool DispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};
