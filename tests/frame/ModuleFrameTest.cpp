// The built module as the host meets it: attach and detach, the application
// messages, registration and removal of stlin, and missing host services.
#include "seam/HostSdk.h"
#include "standin/host/HostText.h"
#include "standin/host/CommandStack.h"
#include "standin/host/DocumentManager.h"
#include "standin/host/DynamicLinker.h"
#include "standin/host/ModuleLoader.h"
#include "standin/host/SystemRegistry.h"
#include "standin/win/DynamicLibrary.h"
#include "support/LoadedModule.h"

#include <gtest/gtest.h>

namespace {

// The module of the release-17 host is Facetra2007, that of release 16 Quorvane2004.
constexpr bool kFacetra = standin::kHostRelease >= 17;
const std::string kGroup = kFacetra ? "KVQWFacetra" : "ASDK_CMDS";

TEST(ModuleFrame, LoadingRegistersStlinInTheModulesGroupWithItsResourceInstance) {
  LoadedModule module;
  standin::RegisteredCommand* command = stlin(module.host());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(standin::toTerminalText(command->group()), kGroup);
  EXPECT_EQ(standin::toTerminalText(command->localName()), "stlin");
  EXPECT_EQ(command->commandFlags(), 0);
  EXPECT_NE(command->functionAddr(), nullptr);
  EXPECT_EQ(module.host().commandStack().commandCount(), 1u);
  const standin::DynamicLibrary library(MODULE_FILE); // the loaded module's own handle
  EXPECT_EQ(command->resourceHandle(), kFacetra ? library.instance() : nullptr);
}

TEST(ModuleFrame, UnloadingRemovesTheCommandFromTheHost) {
  LoadedModule module;
  ASSERT_TRUE(module.host().modules().unload(MODULE_FILE));
  EXPECT_EQ(stlin(module.host()), nullptr);
  EXPECT_EQ(module.host().commandStack().commandCount(), 0u);
  EXPECT_FALSE(module.host().runCommand("stlin"));
}

TEST(ModuleFrame, LoadingAgainAfterAnUnloadRegistersTheCommandOnceMore) {
  LoadedModule module;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(module.host().modules().unload(MODULE_FILE));
    EXPECT_EQ(stlin(module.host()), nullptr);
    module.load();
    EXPECT_NE(stlin(module.host()), nullptr);
    EXPECT_EQ(module.host().commandStack().commandCount(), 1u);
  }
}

// What a message could change: the host's commands, loaded modules,
// classes, document reactors, application state and command line.
struct HostState {
  explicit HostState(LoadedModule& module)
      : commands(module.host().commandStack().commandCount()),
        modules(module.host().modules().loadedCount()),
        boundaryClass(classDictionary(module.host()).has(ACRX_T("AcBrEntity"))),
        reactors(module.host().documentManager().reactors().size()),
        unlocked(module.host().dynamicLinker().isUnlocked(
            module.host().modules().applicationId(MODULE_FILE))),
        transcript(module.session.transcript()) {}
  bool operator==(const HostState&) const = default;

  std::size_t commands;
  std::size_t modules;
  bool boundaryClass;
  std::size_t reactors;
  bool unlocked;
  std::string transcript;
};

TEST(ModuleFrame, EveryOtherMessageReturnsZeroAndChangesNothing) {
  LoadedModule module;
  const HostState before(module);
  for (int message : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 255, 100000}) {
    EXPECT_EQ(module.host().modules().send(MODULE_FILE, static_cast<AcRx::AppMsgCode>(message)),
              AcRx::kRetOK)
        << "message " << message;
    EXPECT_TRUE(HostState(module) == before) << "message " << message;
  }
}

TEST(ModuleFrame, LoadAndUnloadMessagesReturnZero) {
  LoadedModule module;
  EXPECT_EQ(module.host().modules().send(MODULE_FILE, AcRx::kUnloadAppMsg), AcRx::kRetOK);
  EXPECT_EQ(module.host().modules().send(MODULE_FILE, AcRx::kInitAppMsg), AcRx::kRetOK);
}

TEST(ModuleFrame, ApplicationIsMdiAwareAndOnlyFacetraUnlocksIt) {
  LoadedModule module;
  void* application = module.host().modules().applicationId(MODULE_FILE);
  EXPECT_TRUE(module.host().dynamicLinker().isMDIAware(application));
  EXPECT_EQ(module.host().dynamicLinker().isUnlocked(application), kFacetra);
}

TEST(ModuleFrame, TheLoaderAttachesTheModuleBeforeItsFirstMessageAndDetachesItAfterTheLast) {
  ScriptedHost session;
  const int chainBefore = CDynLinkLibrary::ChainLength();
  standin::DynamicLibrary library(MODULE_FILE);
  ASSERT_TRUE(library.isLoaded()) << library.error();
  // DllMain has attached the module's MFC library before anyone called it.
  EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore + 1);
  const auto entryPoint = reinterpret_cast<AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*)>(
      library.symbol("acrxEntryPoint"));
  ASSERT_NE(entryPoint, nullptr);
  entryPoint(AcRx::kInitAppMsg, &library);
  EXPECT_EQ(session.host().commandStack().commandCount(), 1u);
  entryPoint(AcRx::kUnloadAppMsg, &library);
  EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore + 1);
  library.close();
  EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore);
}

// Windows' loader attaches a DLL once, and a DLL does not export its
// DllMain; the stand-in's loader on other systems must be as robust.
#ifndef _WIN32
TEST(ModuleFrame, ASecondProcessAttachChangesNothing) {
  ScriptedHost session;
  const int chainBefore = CDynLinkLibrary::ChainLength();
  std::string error;
  ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
  EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore + 1);
  {
    const standin::DynamicLibrary library(MODULE_FILE);
    const auto dllMain =
        reinterpret_cast<BOOL (*)(HINSTANCE, DWORD, LPVOID)>(library.symbol("DllMain"));
    ASSERT_NE(dllMain, nullptr);
    EXPECT_TRUE(dllMain(library.instance(), DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore + 1);
    EXPECT_EQ(session.host().commandStack().commandCount(), 1u);
  }
  ASSERT_TRUE(session.host().modules().unload(MODULE_FILE));
  EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore);
}
#endif

// A host service that the module looks up, taken out of the registry or
// replaced by an object of another class: the module says so each time it
// looks, and goes on without it.
struct MissingService {
  const char* name;
  const ACHAR* entry;
  bool otherClass;
  int release; // of the module it holds for; 0 for both
  std::size_t messagesAtLoad;
  std::size_t messagesAfterUnload;
  bool registersStlin;
};

class MissingServices : public testing::TestWithParam<MissingService> {};

TEST_P(MissingServices, EachLookUpSaysSoOnceAndTheModuleGoesOn) {
  const MissingService& c = GetParam();
  const std::string message =
      "\n the host service " + standin::toTerminalText(c.entry) + " is not available!";
  ScriptedHost session;
  AcRxDictionary& registry = session.host().registry();
  standin::Dictionary otherClass;
  AcRxObject* service =
      c.otherClass ? registry.atPut(c.entry, &otherClass) : registry.remove(c.entry);
  std::string error;
  ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
  EXPECT_EQ(occurrences(session.transcript(), message), c.messagesAtLoad) << session.transcript();
  EXPECT_EQ(stlin(session.host()) != nullptr, c.registersStlin);
  EXPECT_EQ(session.host().modules().send(MODULE_FILE, AcRx::kUnloadAppMsg), AcRx::kRetOK);
  EXPECT_EQ(occurrences(session.transcript(), message), c.messagesAfterUnload);
  registry.atPut(c.entry, service);
  EXPECT_EQ(session.host().commandStack().commandCount(), 0u);
  ASSERT_TRUE(session.host().modules().unload(MODULE_FILE));
}

const MissingService kMissingServices[] = {
    {"CommandStackMissing", ACRX_T("ACAD_REGISTERED_COMMANDS"), false, 0, 1, 2, false},
    {"CommandStackOfAnotherClass", ACRX_T("ACAD_REGISTERED_COMMANDS"), true, 0, 1, 2, false},
    // Facetra2007's framework looks once, to unlock the application and make
    // it MDI-aware; Quorvane2004 looks before and after registering stlin,
    // for the boundary module.
    {"DynamicLinkerMissing", ACRX_T("DynamicLinker"), false, 17, 1, 1, true},
    {"DynamicLinkerMissing", ACRX_T("DynamicLinker"), false, 16, 2, 2, true},
};

std::vector<MissingService> missingServicesOfThisModule() {
  std::vector<MissingService> cases;
  for (const MissingService& each : kMissingServices) {
    if (each.release == 0 || each.release == standin::kHostRelease) cases.push_back(each);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ModuleFrame, MissingServices,
                         testing::ValuesIn(missingServicesOfThisModule()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
