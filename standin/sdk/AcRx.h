// The host's run-time class system, system registry and dynamic linker.
#pragma once

#include "AcadErrorStatus.h"
#include "AdAChar.h"
#include "AdeskTypes.h"

namespace AcRx {
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
} // namespace AcRx

class AcRxClass;

#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                       \
  static AcRxClass* desc();                                                                    \
  static CLASS_NAME* cast(const AcRxObject* object);                                           \
  AcRxClass* isA() const override

class AcRxObject {
public:
  virtual ~AcRxObject() = default;
  static AcRxClass* desc();
  static AcRxObject* cast(const AcRxObject* object) { return const_cast<AcRxObject*>(object); }
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* aClass) const;
};

class AcRxClass : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxClass);
  // Constant, so that a class's descriptor needs no initialisation at run time.
  constexpr AcRxClass(const ACHAR* name, AcRxClass* parent) : name_(name), parent_(parent) {}
  const ACHAR* name() const;
  AcRxClass* myParent() const { return parent_; }
  bool isDerivedFrom(const AcRxClass* other) const;

private:
  const ACHAR* name_;
  AcRxClass* parent_;
};

// Inline, as the casts of every face ask it: an object is mostly of the very
// class asked for, which then needs no walk up the parents.
inline bool AcRxObject::isKindOf(const AcRxClass* aClass) const {
  const AcRxClass* own = isA();
  return own == aClass || (own && own->isDerivedFrom(aClass));
}

class AcRxDictionary : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxDictionary);
  virtual AcRxObject* at(const ACHAR* key) const = 0;
  // Stores the object under the key and returns the one it replaces.
  virtual AcRxObject* atPut(const ACHAR* key, AcRxObject* object) = 0;
  virtual AcRxObject* remove(const ACHAR* key) = 0;
  virtual bool has(const ACHAR* key) const = 0;
};

class AcRxDynamicLinker : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);
  virtual bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false) = 0;
  virtual bool unloadModule(const ACHAR* fileName, bool asCmd = false) = 0;
  virtual bool unlockApplication(void* appId) const = 0;
  virtual bool registerAppMDIAware(void* appId) const = 0;
};

AcRxDictionary* acrxSysRegistry();
bool acrxRegisterAppMDIAware(void* appId);

// The registry's class dictionary, or null while the host has none.
AcRxDictionary* acrxGetClassDictionary();
#define acrxClassDictionary acrxGetClassDictionary()
// The class registered under the name, or null.
AcRxClass* acrxFindAcRxClass(const ACHAR* name);
#define acrxDynamicLinker                                                                      \
  AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_T("DynamicLinker")))

// The two functions every module exports without decoration.
typedef AcRx::AppRetCode (*AcRxEntryPointFunction)(AcRx::AppMsgCode message, void* appId);
typedef int (*AcRxGetApiVersionFunction)();
