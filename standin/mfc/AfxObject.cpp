// CObject and its run-time class records.
#include "AfxObject.h"

// Defines the root class record, whose null base getter ends the walk in IsDerivedFrom. IsKindOf
// starts that walk at the object's actual class through the virtual GetRuntimeClass.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetThisClass() { return &CObject::classCObject; }

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

CObject::~CObject() = default;

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* each = this; each;
       each = each->m_pfnGetBaseClass ? each->m_pfnGetBaseClass() : nullptr) {
    // Records match by address, not by name, and a class counts as derived from itself.
    if (each == base) return TRUE;
  }
  return FALSE;
}
