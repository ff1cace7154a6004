// The built module as the host meets it: attach and detach, the application
// messages, registration and removal of stlin, and missing host services.
#include "frame/HostSdk.h"
#include "standin/host/CommandLine.h"
#include "standin/host/HostText.h"
#include "standin/host/CommandStack.h"
#include "standin/host/DocumentManager.h"
#include "standin/host/DynamicLinker.h"
#include "standin/host/ModuleLoader.h"
#include "standin/host/SystemRegistry.h"
#include "standin/win/DynamicLibrary.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

#ifdef FACETRA2007
// Loads the built module into a scripted host and checks the traces it leaves there: commands,
// document reactors, registered classes, linker state and command-line text. Tests that can start
// from a loaded module use LoadedModule; those that must first alter the registry build a
// ScriptedHost and load by hand. FACETRA2007 selects the expected values and which module-specific
// tests are compiled. Where a test puts a local object into a host dictionary, it takes that
// object out again before the object is destroyed.
const std::string kGroup = "KVQWFacetra";
#else
const std::string kGroup = "ASDK_CMDS";
#endif
const std::string kServiceMissing = "\n the host service ACAD_REGISTERED_COMMANDS is not available!";

// The search resumes one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A failed lookup stays null through the cast, so callers test the result. They look the command
// up again after each load or unload instead of keeping the pointer.
standin::RegisteredCommand* stlin(standin::Host& host) {
  return static_cast<standin::RegisteredCommand*>(
      host.commandStack().lookupCmd(ACRX_T("stlin"), true));
}

// The result of the cast is dereferenced unchecked, so the registry must hold a dictionary under
// this name.
AcRxDictionary& classDictionary(standin::Host& host) {
  return *AcRxDictionary::cast(host.registry().at(ACRX_T("ClassDictionary")));
}

// A host with the module loaded, as the host program loads it.
struct LoadedModule {
  // The session is the first member, so the host exists before the body loads the module into it.
  // The file argument lets a test load a copy from another folder.
  explicit LoadedModule(std::vector<std::string> replies = {}, const std::string& file = MODULE_FILE)
      : session(std::move(replies)), path(file) {
    load();
  }
  // A failure is recorded without ending the test. Tests also call this after an unload, to load
  // the same path into the same host.
  void load() { EXPECT_TRUE(host().modules().load(path, error)) << error; }
  standin::Host& host() { return session.host(); }

  ScriptedHost session;
  std::string path;
  std::string error;
};

TEST(ModuleFrame, LoadingRegistersStlinInTheModulesGroupWithItsResourceInstance) {
  LoadedModule module;
  standin::RegisteredCommand* command = stlin(module.host());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(standin::toTerminalText(command->group()), kGroup);
  EXPECT_EQ(standin::toTerminalText(command->localName()), "stlin");
  EXPECT_EQ(command->commandFlags(), 0);
  EXPECT_NE(command->functionAddr(), nullptr);
  EXPECT_EQ(module.host().commandStack().commandCount(), 1u);
#ifdef FACETRA2007
  const standin::DynamicLibrary library(MODULE_FILE); // the loaded module's own handle
  // Opening a file that is already loaded gives the same library, so its instance can be compared
  // with the handle given at registration.
  EXPECT_EQ(command->resourceHandle(), library.instance());
#else
  EXPECT_EQ(command->resourceHandle(), nullptr);
#endif
}

// A command left behind would keep a function pointer into a library that has been closed, so its
// removal is checked by lookup, by count and by trying to run it.
TEST(ModuleFrame, UnloadingRemovesTheCommandFromTheHost) {
  LoadedModule module;
  ASSERT_TRUE(module.host().modules().unload(MODULE_FILE));
  EXPECT_EQ(stlin(module.host()), nullptr);
  EXPECT_EQ(module.host().commandStack().commandCount(), 0u);
  EXPECT_FALSE(module.host().runCommand("stlin"));
}

// The count must return to exactly 1 in each round; a registration that survived an unload would
// show in the lookup between the two steps.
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
  // Takes values, not references, so that a snapshot made before a message can be compared with
  // one made after it.
  explicit HostState(LoadedModule& module)
      : commands(module.host().commandStack().commandCount()),
        modules(module.host().modules().loadedCount()),
        boundaryClass(classDictionary(module.host()).has(ACRX_T("AcBrEntity"))),
        reactors(module.host().documentManager().reactors().size()),
        unlocked(module.host().dynamicLinker().isUnlocked(
            module.host().modules().applicationId(MODULE_FILE))),
        transcript(module.session.transcript()) {}
  // The defaulted comparison covers each member, so a field added below joins the check by itself.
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
  // The list leaves out 1 and 2, the load and unload messages, which have their own test. The last
  // two values lie far beyond the small message codes.
  for (int message : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 255, 100000}) {
    EXPECT_EQ(module.host().modules().send(MODULE_FILE, static_cast<AcRx::AppMsgCode>(message)),
              AcRx::kRetOK)
        << "message " << message;
    // Each message is compared with the same first snapshot, so after one lasting change the later
    // messages fail too; the first failure names the cause.
    EXPECT_TRUE(HostState(module) == before) << "message " << message;
  }
}

TEST(ModuleFrame, LoadAndUnloadMessagesReturnZero) {
  LoadedModule module;
  // Loading has already delivered the load message, so the unload message goes first and the load
  // message then restores the registered state.
  EXPECT_EQ(module.host().modules().send(MODULE_FILE, AcRx::kUnloadAppMsg), AcRx::kRetOK);
  EXPECT_EQ(module.host().modules().send(MODULE_FILE, AcRx::kInitAppMsg), AcRx::kRetOK);
}

TEST(ModuleFrame, ApplicationIsMdiAwareAndOnlyFacetraUnlocksIt) {
  LoadedModule module;
  void* application = module.host().modules().applicationId(MODULE_FILE);
  EXPECT_TRUE(module.host().dynamicLinker().isMDIAware(application));
#ifdef FACETRA2007
  EXPECT_TRUE(module.host().dynamicLinker().isUnlocked(application));
#else
  EXPECT_FALSE(module.host().dynamicLinker().isUnlocked(application));
#endif
}

TEST(ModuleFrame, ASecondProcessAttachChangesNothing) {
  ScriptedHost session;
  // The chain belongs to the process, not to this host, so the test checks differences from its
  // starting length.
  const int chainBefore = CDynLinkLibrary::ChainLength();
  std::string error;
  ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
  EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore + 1);
  {
    // The block ends this second handle before the unload below, so that the unload can release
    // the last hold on the library and detach it.
    const standin::DynamicLibrary library(MODULE_FILE);
    const auto dllMain =
        reinterpret_cast<BOOL (*)(HINSTANCE, DWORD, LPVOID)>(library.symbol("DllMain"));
    ASSERT_NE(dllMain, nullptr);
    // Calls the entry point directly, as a loader attaching twice would. It must report success
    // yet add neither a chain entry nor a second command.
    EXPECT_TRUE(dllMain(library.instance(), DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore + 1);
    EXPECT_EQ(session.host().commandStack().commandCount(), 1u);
  }
  ASSERT_TRUE(session.host().modules().unload(MODULE_FILE));
  EXPECT_EQ(CDynLinkLibrary::ChainLength(), chainBefore);
}

TEST(ModuleFrame, TheModuleRefusesToRunWithoutItsCommandStackWithOneMessage) {
  // The registry entry missing, then holding an object of another class.
  for (const bool missing : {true, false}) {
    ScriptedHost session;
    AcRxDictionary& registry = session.host().registry();
    standin::Dictionary otherClass;
    // Both calls hand back the entry that was there before, which is kept so that it can be
    // restored.
    AcRxObject* commands = missing ? registry.remove(ACRX_T("ACAD_REGISTERED_COMMANDS"))
                                   : registry.atPut(ACRX_T("ACAD_REGISTERED_COMMANDS"), &otherClass);
    std::string error;
    // The load itself still succeeds; the missing service shows only as a message.
    ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
    EXPECT_EQ(occurrences(session.transcript(), kServiceMissing), 1u) << session.transcript();
    // Sent by hand while the service is still missing. The transcript accumulates, so the one
    // message from loading becomes two.
    EXPECT_EQ(session.host().modules().send(MODULE_FILE, AcRx::kUnloadAppMsg), AcRx::kRetOK);
    EXPECT_EQ(occurrences(session.transcript(), kServiceMissing), 2u);
    // Restored before the real unload, and before otherClass goes out of scope while the registry
    // still points to it.
    registry.atPut(ACRX_T("ACAD_REGISTERED_COMMANDS"), commands);
    // Asks the host's own stack directly, not through the registry, so it shows that nothing
    // reached it.
    EXPECT_EQ(session.host().commandStack().commandCount(), 0u);
    ASSERT_TRUE(session.host().modules().unload(MODULE_FILE));
  }
}

#ifdef FACETRA2007

TEST(ModuleFrame, FacetraRegistersWithoutTheDynamicLinkerAfterOneMessage) {
  ScriptedHost session;
  // Taken out before the load, since the module looks for the linker while it is loading.
  AcRxObject* linker = session.host().registry().remove(ACRX_T("DynamicLinker"));
  std::string error;
  ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
  EXPECT_EQ(occurrences(session.transcript(), "\n the host service DynamicLinker is not available!"),
            1u);
  EXPECT_NE(stlin(session.host()), nullptr);
  session.host().registry().atPut(ACRX_T("DynamicLinker"), linker);
}

TEST(ModuleFrame, FacetraFollowsTheDocumentsWhileItIsLoaded) {
  LoadedModule module;
  standin::DocumentManager& documents = module.host().documentManager();
  ASSERT_EQ(documents.reactors().size(), 1u);
  AcApDocManagerReactor* dataManager = documents.reactors().front();
  // The reactor reports the class registered for the host's reactor base, so it has no run-time
  // class of its own.
  EXPECT_EQ(dataManager->isA(), classDictionary(module.host()).at(ACRX_T("AcApDocManagerReactor")));
  // The address belongs to no document and serves only as an unknown, non-null key; it must not be
  // dereferenced. The reactor has to stay attached after such a notice.
  documents.notifyDocumentToBeDestroyed(reinterpret_cast<AcApDocument*>(&documents));
  EXPECT_EQ(documents.reactors().size(), 1u);

  ASSERT_TRUE(module.host().modules().unload(MODULE_FILE));
  EXPECT_TRUE(documents.reactors().empty());
  module.load();
  EXPECT_EQ(documents.reactors().size(), 1u);
}

#else

TEST(ModuleFrame, QuorvaneFollowsNoDocuments) {
  LoadedModule module;
  EXPECT_TRUE(module.host().documentManager().reactors().empty());
}

// The host's command stack, which also notes each addition on the command line.
class NotingCommandStack : public standin::CommandStack {
public:
  // Writes the note first and then passes the arguments on unchanged, so the command is really
  // registered and can be looked up and removed as usual.
  Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                               Adesk::Int32 flags, AcRxFunctionPtr function,
                               AcEdUIContext* context, int code, HINSTANCE resources,
                               AcEdCommand** added) override {
    standin::Host::current().commandLine().write(
        standin::toHostText("[added " + standin::toTerminalText(group) + " " +
                            standin::toTerminalText(globalName) + "]"));
    return CommandStack::addCommand(group, globalName, localName, flags, function, context, code,
                                    resources, added);
  }
};

TEST(ModuleFrame, QuorvanePrintsItsLoadMessagesAroundTheCommandsRegistration) {
  ScriptedHost session;
  NotingCommandStack commands;
  AcRxObject* hostCommands =
      session.host().registry().atPut(ACRX_T("ACAD_REGISTERED_COMMANDS"), &commands);
  std::string error;
  ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
  // The whole transcript is compared, so the note's place between the two messages proves the
  // order, and any further output fails the test.
  EXPECT_EQ(session.transcript(),
            "\nLoading Drag & Drop Sample ...[added ASDK_CMDS stlin]Commands are loaded "
            "successfully!\n");
  // Unloaded while the noting stack is still in the registry, so that the module removes its
  // command from the stack that holds it.
  ASSERT_TRUE(session.host().modules().unload(MODULE_FILE));
  session.host().registry().atPut(ACRX_T("ACAD_REGISTERED_COMMANDS"), hostCommands);
}

// The boundary module is expected beside the built one: a MODULE_FILE of out/a.so gives
// out/acbr16.dbx.
const std::string kBoundaryModule =
    (std::filesystem::path(MODULE_FILE).parent_path() / "acbr16.dbx").string();

TEST(ModuleFrame, QuorvaneLoadsTheBoundaryModuleWhenItsClassIsMissing) {
  LoadedModule module;
  EXPECT_TRUE(module.host().modules().isLoaded(kBoundaryModule));
  // The module itself and the boundary module it brought in.
  EXPECT_EQ(module.host().modules().loadedCount(), 2u);
  EXPECT_TRUE(classDictionary(module.host()).has(ACRX_T("AcBrEntity")));
  EXPECT_EQ(module.session.transcript(),
            "\nLoading Drag & Drop Sample ...Commands are loaded successfully!\n");

  // The boundary module takes its class with it.
  ASSERT_TRUE(module.host().modules().unload(kBoundaryModule));
  EXPECT_FALSE(classDictionary(module.host()).has(ACRX_T("AcBrEntity")));
}

TEST(ModuleFrame, QuorvaneLoadsNothingWhenTheBoundaryClassIsRegistered) {
  ScriptedHost session;
  AcRxClass boundaryClass(ACRX_T("AcBrEntity"), AcRxObject::desc());
  // Registered before the load, because the module decides then whether it needs the boundary
  // module.
  classDictionary(session.host()).atPut(ACRX_T("AcBrEntity"), &boundaryClass);
  std::string error;
  ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
  EXPECT_EQ(session.host().modules().loadedCount(), 1u);
  EXPECT_FALSE(session.host().modules().isLoaded(kBoundaryModule));
  session.host().modules().unloadAll();
  // The dictionary holds a pointer to the local class, which is destroyed before the session, so
  // the entry must go first.
  classDictionary(session.host()).remove(ACRX_T("AcBrEntity"));
}

TEST(ModuleFrame, QuorvaneTriesTheBoundaryModuleAgainAfterTheCommandWhenItIsStillMissing) {
  // A copy of the module in a folder without the boundary module, which is
  // also the current folder.
  TestFolder folder;
  const auto copy = folder.file("Quorvane2004.so");
  std::filesystem::copy_file(MODULE_FILE, copy);
  const auto previousFolder = std::filesystem::current_path();
  // The current folder is changed too, so that a boundary module lying there cannot be found. It
  // is a process-wide setting and is restored right after the load.
  std::filesystem::current_path(folder.path());
  LoadedModule module({}, copy.string());
  std::filesystem::current_path(previousFolder);
  // The first attempt fails before the loading message and the second after it, so the same line
  // appears twice around it.
  EXPECT_EQ(module.session.transcript(),
            "\nmodule acbr16.dbx not found.\nLoading Drag & Drop Sample ..."
            "\nmodule acbr16.dbx not found.Commands are loaded successfully!\n");
  EXPECT_NE(stlin(module.host()), nullptr);
  // The loaded file is the copy, so unloading by MODULE_FILE would name another path.
  module.host().modules().unloadAll();
}

#endif

} // namespace
