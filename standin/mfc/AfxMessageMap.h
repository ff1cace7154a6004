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

#define DECLARE_MESSAGE_MAP()                                                                  \
protected:                                                                                     \
  static const AFX_MSGMAP* GetThisMessageMap();                                                \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                 \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }            \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                            \
    typedef theClass ThisClass;                                                                \
    typedef baseClass TheBaseClass;                                                            \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define ON_MESSAGE(message, memberFxn)                                                         \
  {message, 0, 0, 0, AfxSig_lwl,                                                               \
   reinterpret_cast<AFX_PMSG>(static_cast<AFX_PMSG_LWL>(&ThisClass::memberFxn))},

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
