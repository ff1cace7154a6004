// The host SDK's application framework: AcRxDbxApp and AcRxArxApp with the
// module's static command table.
//
// As in the SDK, the framework is header code that each module compiles into
// itself; what it calls of the host (command stack, dynamic linker, string
// resources) the host provides. The table is a linker section of the module:
// every entry macro puts one record into it and the framework walks it from
// its first record to its last. The SDK's tables of external functions and of
// custom object classes are left out: no module has an entry in them, so the
// framework's handlers of those messages have nothing to do.
#pragma once

#include "AcEd.h"
#include "AcRx.h"

#include <type_traits>

static_assert(std::is_same_v<ACHAR, wchar_t>, "the application framework is the wide host's");

// One command of the module's command table.
struct AcRxArxCommandEntry {
  const ACHAR* group;
  const ACHAR* globalName;
  const ACHAR* localName; // null: the string resource localNameId
  Adesk::Int32 flags;
  AcRxFunctionPtr function;
  AcEdUIContext* context;
  int localNameId;
};

// The command flag that asks for the host's resources instead of the module's.
constexpr Adesk::Int32 kAcRxArxHostResourceFlag = 0x200000;
// The size, in characters, of the buffer a local name is loaded into.
constexpr int kAcRxArxLocalNameLength = 132;

#define ACRX_ARX_CONCAT_(a, b) a##b
#define ACRX_ARX_CONCAT(a, b) ACRX_ARX_CONCAT_(a, b)
// A record of a table section; aligned to its type alone, so that the
// records of a section follow each other without gaps.
#define ACRX_ARX_TABLE_RECORD(type, sectionName)                                              \
  __attribute__((used, section(#sectionName), aligned(alignof(type)))) static const type       \
      ACRX_ARX_CONCAT(sectionName##_record_, __COUNTER__)

#define ACED_ARXCOMMAND_ENTRY(group, globalName, localName, flags, function, context,         \
                              localNameId)                                                     \
  ACRX_ARX_TABLE_RECORD(AcRxArxCommandEntry, acrxarx_commands) = {                             \
      group, globalName, localName, flags, function, context, localNameId}

// The bounds of the table section, which the linker defines for a module
// that has records in it; a module without records has null bounds. The
// Windows linker defines them only for a section that exists, so there every
// file that includes this adds an empty record to it.
#ifdef _WIN32
#define ACRX_ARX_SECTION_PRESENT(type, sectionName)                                            \
  __attribute__((used, section(#sectionName), aligned(alignof(type)))) static const type       \
      sectionName##_present[0] = {}
#else
#define ACRX_ARX_SECTION_PRESENT(type, sectionName) static_assert(true)
#endif
#define ACRX_ARX_SECTION_BOUNDS(type, sectionName)                                             \
  extern "C" __attribute__((weak, visibility("hidden"))) const type __start_##sectionName[];   \
  extern "C" __attribute__((weak, visibility("hidden"))) const type __stop_##sectionName[];    \
  ACRX_ARX_SECTION_PRESENT(type, sectionName)
ACRX_ARX_SECTION_BOUNDS(AcRxArxCommandEntry, acrxarx_commands);

// The registry's entry under the name when it is of the service's class, else null.
template <class Service>
Service* acrxArxService(const ACHAR* name) {
  AcRxDictionary* registry = acrxSysRegistry();
  AcRxObject* entry = registry ? registry->at(name) : nullptr;
  return entry && entry->isKindOf(Service::desc()) ? Service::cast(entry) : nullptr;
}

class AcRxDbxApp {
public:
  AcRxDbxApp() = default;
  AcRxDbxApp(const AcRxDbxApp&) = delete;
  AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;

  void SetModuleInstance(HINSTANCE instance) { m_hdllInstance = instance; }
  HINSTANCE GetModuleInstance() const { return m_hdllInstance; }

  // Runs the operation of an application message; every one returns 0.
  AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
    switch (message) {
    case AcRx::kInitAppMsg: return On_kInitAppMsg(appId);
    case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(appId);
    case AcRx::kLoadDwgMsg: return On_kLoadDwgMsg(appId);
    case AcRx::kUnloadDwgMsg: return On_kUnloadDwgMsg(appId);
    case AcRx::kInvkSubrMsg: return On_kInvkSubrMsg(appId);
    case AcRx::kCfgMsg: return On_kCfgMsg(appId);
    case AcRx::kEndMsg: return On_kEndMsg(appId);
    case AcRx::kQuitMsg: return On_kQuitMsg(appId);
    case AcRx::kSaveMsg: return On_kSaveMsg(appId);
    case AcRx::kDependencyMsg: return On_kDependencyMsg(appId);
    case AcRx::kNoDependencyMsg: return On_kNoDependencyMsg(appId);
    case AcRx::kOleUnloadAppMsg: return On_kOleUnloadAppMsg(appId);
    case AcRx::kPreQuitMsg: return On_kPreQuitMsg(appId);
    case AcRx::kInitDialogMsg: return On_kInitDialogMsg(appId);
    case AcRx::kEndDialogMsg: return On_kEndDialogMsg(appId);
    case AcRx::kNullMsg: return On_kNullMsg(appId);
    default: return AcRx::kRetOK;
    }
  }

  virtual AcRx::AppRetCode On_kInitAppMsg(void* appId) {
    AcRxDynamicLinker* linker = m_bUnlocked || m_bMDIAware ? dynamicLinker() : nullptr;
    if (linker && m_bUnlocked) linker->unlockApplication(appId);
    if (linker && m_bMDIAware) linker->registerAppMDIAware(appId);
    RegisterServerComponents();
    return AcRx::kRetOK;
  }
  virtual AcRx::AppRetCode On_kUnloadAppMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kCfgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kQuitMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kSaveMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kDependencyMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNoDependencyMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kPreQuitMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInitDialogMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndDialogMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNullMsg(void*) { return AcRx::kRetOK; }
  // Called during initialisation, before the tables are walked.
  virtual void RegisterServerComponents() {}

protected:
  // The host services the framework uses: null when the host has none of the
  // expected class, and the framework then skips the step that needs it. A
  // module that finds them its own way overrides these.
  virtual AcRxDynamicLinker* dynamicLinker() {
    return acrxArxService<AcRxDynamicLinker>(ACRX_T("DynamicLinker"));
  }
  virtual AcEdCommandStack* commandStack() {
    return acrxArxService<AcEdCommandStack>(ACRX_T("ACAD_REGISTERED_COMMANDS"));
  }

  HINSTANCE m_hdllInstance = nullptr;
  bool m_bUnlocked = true;
  bool m_bMDIAware = true;
};

class AcRxArxApp : public AcRxDbxApp {
public:
  AcRx::AppRetCode On_kInitAppMsg(void* appId) override {
    AcRxDbxApp::On_kInitAppMsg(appId);
    AcEdCommandStack* commands = hasCommands() ? commandStack() : nullptr;
    for (const AcRxArxCommandEntry* entry = __start_acrxarx_commands;
         commands && entry != __stop_acrxarx_commands; ++entry) {
      ACHAR loadedName[kAcRxArxLocalNameLength] = {};
      const ACHAR* localName = entry->localName;
      if (!localName) {
        LoadStringW(m_hdllInstance, static_cast<UINT>(entry->localNameId), loadedName,
                    kAcRxArxLocalNameLength);
        localName = loadedName;
      }
      const HINSTANCE resources =
          (entry->flags & kAcRxArxHostResourceFlag) ? nullptr : m_hdllInstance;
      commands->addCommand(entry->group, entry->globalName, localName, entry->flags,
                           entry->function, entry->context, -1, resources, nullptr);
    }
    return AcRx::kRetOK;
  }
  AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override {
    AcRxDbxApp::On_kUnloadAppMsg(appId);
    AcEdCommandStack* commands = hasCommands() ? commandStack() : nullptr;
    for (const AcRxArxCommandEntry* entry = __start_acrxarx_commands;
         commands && entry != __stop_acrxarx_commands; ++entry) {
      commands->removeCmd(entry->group, entry->globalName);
    }
    return AcRx::kRetOK;
  }

private:
  static bool hasCommands() {
    return &__start_acrxarx_commands[0] != &__stop_acrxarx_commands[0];
  }
};

// Defines the module's one application object and its exported entry point.
#define IMPLEMENT_ARX_ENTRYPOINT(classname)                                                    \
  classname theArxApp;                                                                         \
  extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {         \
    theArxApp.acrxEntryPoint(message, appId);                                                  \
    return AcRx::kRetOK;                                                                       \
  }
