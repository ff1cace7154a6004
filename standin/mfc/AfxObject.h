// MFC's root class CObject and its run-time class records.
#pragma once

#include "../win/WinTypes.h"

// Provides run-time type checks through one static record per class, linked from derived to base.
// The DECLARE and IMPLEMENT macros supply a class's record and getters, and IsKindOf follows the
// links from an object's own record.
class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  // Null for the root class. Being a function, it can be stored without the base's record having
  // been initialised first.
  CRuntimeClass* (*m_pfnGetBaseClass)();

  // Null when the class has no factory function.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Leaves the access at public, so members declared after it need their own label.
#define DECLARE_DYNAMIC(class_name)                                                            \
public:                                                                                        \
  static CRuntimeClass class##class_name;                                                      \
  static CRuntimeClass* GetThisClass();                                                        \
  CRuntimeClass* GetRuntimeClass() const override;

// The factory slot is nullptr, so CreateObject returns null for classes defined with this macro.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                         \
  CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }         \
  CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name),        \
                                                 0xFFFF, nullptr,                              \
                                                 &base_class_name::GetThisClass};              \
  CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

class CObject {
public:
  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject();

  BOOL IsKindOf(const CRuntimeClass* pClass) const;

protected:
  CObject() = default;
};
