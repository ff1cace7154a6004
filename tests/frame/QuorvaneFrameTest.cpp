// What only Quorvane2004's frame does: its load messages around the
// command's registration and the boundary-representation module it loads.
#include "standin/host/CommandLine.h"
#include "standin/host/DocumentManager.h"
#include "standin/host/HostText.h"
#include "support/LoadedModule.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks the output and side effects of loading this module: no document reactor, a fixed sequence
// of messages around the command's registration, and a boundary module loaded only when its class
// is not yet registered. The order is observed through the transcript, where a substituted command
// stack writes its note between the module's own messages. Objects a test lends to the host's
// dictionaries are withdrawn before they are destroyed.
TEST(ModuleFrame, QuorvaneFollowsNoDocuments) {
  LoadedModule module;
  EXPECT_TRUE(module.host().documentManager().reactors().empty());
}

// The host's command stack, which also notes each addition on the command line.
class NotingCommandStack : public standin::CommandStack {
public:
  // Keeps a reference, so the session that owns the command line must outlive this stack; the test
  // declares the session first.
  explicit NotingCommandStack(standin::CommandLine& commandLine) : commandLine_(commandLine) {}
  Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                               Adesk::Int32 flags, AcRxFunctionPtr function,
                               AcEdUIContext* context, int code, HINSTANCE resources,
                               AcEdCommand** added) override {
    // Written before the call is forwarded, so the note marks the moment the module asks for the
    // registration.
    commandLine_.write(standin::toHostText("[added " + standin::toTerminalText(group) + " " +
                                           standin::toTerminalText(globalName) + "]"));
    return CommandStack::addCommand(group, globalName, localName, flags, function, context, code,
                                    resources, added);
  }

private:
  standin::CommandLine& commandLine_;
};

TEST(ModuleFrame, QuorvanePrintsItsLoadMessagesAroundTheCommandsRegistration) {
  ScriptedHost session;
  NotingCommandStack commands(session.host().commandLine());
  // The exchange returns the host's own stack, kept for the end of the test.
  AcRxObject* hostCommands =
      session.host().registry().atPut(ACRX_T("ACAD_REGISTERED_COMMANDS"), &commands);
  std::string error;
  ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
  EXPECT_EQ(session.transcript(),
            "\nLoading Drag & Drop Sample ...[added ASDK_CMDS stlin]Commands are loaded "
            "successfully!\n");
  // The module must remove its command from the stack that holds it, so the unload comes before
  // the exchange back.
  ASSERT_TRUE(session.host().modules().unload(MODULE_FILE));
  session.host().registry().atPut(ACRX_T("ACAD_REGISTERED_COMMANDS"), hostCommands);
}

const std::string kBoundaryModule =
    (std::filesystem::path(MODULE_FILE).parent_path() / "acbr16.dbx").string();

TEST(ModuleFrame, QuorvaneLoadsTheBoundaryModuleWhenItsClassIsMissing) {
  LoadedModule module;
  EXPECT_TRUE(module.host().modules().isLoaded(kBoundaryModule));
  EXPECT_EQ(module.host().modules().loadedCount(), 2u);
  // The class was absent before, so its presence shows that the boundary module has also been
  // initialised.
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
  // Must precede the load, as the module looks for the class while loading.
  classDictionary(session.host()).atPut(ACRX_T("AcBrEntity"), &boundaryClass);
  std::string error;
  ASSERT_TRUE(session.host().modules().load(MODULE_FILE, error)) << error;
  EXPECT_EQ(session.host().modules().loadedCount(), 1u);
  EXPECT_FALSE(session.host().modules().isLoaded(kBoundaryModule));
  session.host().modules().unloadAll();
  // The class is a local object destroyed before the session, so its entry may not stay behind.
  classDictionary(session.host()).remove(ACRX_T("AcBrEntity"));
}

TEST(ModuleFrame, QuorvaneTriesTheBoundaryModuleAgainAfterTheCommandWhenItIsStillMissing) {
  // A copy of the module in a folder without the boundary module, which is
  // also the current folder.
  TestFolder folder;
  const auto copy = folder.file("Quorvane2004" MODULE_SUFFIX);
  std::filesystem::copy_file(MODULE_FILE, copy);
  const auto previousFolder = std::filesystem::current_path();
  // Keeps a boundary module in the usual current folder from being found; the setting affects the
  // whole process, so it is put back straight after the load.
  std::filesystem::current_path(folder.path());
  LoadedModule module({}, copy.string());
  std::filesystem::current_path(previousFolder);
  // One failed attempt comes before the loading message and one after it, hence the repeated line.
  EXPECT_EQ(module.session.transcript(),
            "\nmodule acbr16.dbx not found.\nLoading Drag & Drop Sample ..."
            "\nmodule acbr16.dbx not found.Commands are loaded successfully!\n");
  EXPECT_NE(stlin(module.host()), nullptr);
  module.host().modules().unloadAll();
}

} // namespace
