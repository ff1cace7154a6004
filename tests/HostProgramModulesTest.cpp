// Loading and unloading modules at the host's command line, and the host
// program refusing a module built for the other host release.
#include "standin/host/CommandStack.h"
#include "standin/host/ModuleLoader.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"
#include "standin/win/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The module of the release-17 host is Facetra2007, that of release 16 Quorvane2004.
constexpr bool kFacetra = standin::kHostRelease >= 17;
const char* const kOtherModule = kFacetra ? "Quorvane2004" MODULE_SUFFIX : "Facetra2007" MODULE_SUFFIX;
const char* const kRefusal =
    kFacetra ? "is built for release 16 of the host interfaces; this host is release 17"
             : "is built for release 17 of the host interfaces; this host is release 16";

TEST(HostModules, LoadRunUnloadAndLoadAgainLeaveNoStaleCommand) {
  TestFolder folder;
  const std::string model = folder.file("one.stl").string();
  writeFile(model, binaryStlBytes({.facets = {FacetCorners{0, 0, 0, 1, 0, 0, 0, 1, 0}}}));
  ScriptedHost session({"appload", MODULE_FILE, "stlin", "", model,                 //
                        "appunload", MODULE_FILE, "stlin",                          //
                        "appload", MODULE_FILE, "stlin", "", model,                 //
                        "appunload", MODULE_FILE});
  EXPECT_TRUE(session.host().runSession(false));
  EXPECT_EQ(modelSpaceFaces(session.database()).size(), 2u);
  EXPECT_NE(session.transcript().find("\nUnknown command \"STLIN\"."), std::string::npos)
      << session.transcript();
  EXPECT_FALSE(session.host().modules().isLoaded(MODULE_FILE));
  EXPECT_EQ(session.host().commandStack().commandCount(), 0u);
  EXPECT_EQ(session.errors(), "");
}

TEST(HostModules, UnloadingAModuleThatIsNotLoadedIsTheHostsError) {
  ScriptedHost session({"appunload", MODULE_FILE});
  session.host().runSession(false);
  EXPECT_TRUE(session.host().hadHostError());
  EXPECT_EQ(session.errors(), std::string("module ") + MODULE_FILE + " is not loaded\n");
}

TEST(HostModules, AModuleNameTheSystemCannotLookUpIsNotFound) {
  // A name longer than a file name may be makes the look-up itself fail.
  for (const std::string& name : {std::string(300, 'm') + MODULE_SUFFIX, "/no/such/folder/" + std::string(5000, 'x')}) {
    ScriptedHost session({"appload", name});
    session.host().runSession(false);
    EXPECT_EQ(session.errors(), "module " + name + " not found\n");
    EXPECT_EQ(session.host().modules().loadedCount(), 0u);
  }
}

TEST(HostModules, TheHostProgramRefusesAModuleOfTheOtherRelease) {
  const auto other = std::filesystem::path(MODULE_FILE).parent_path() / kOtherModule;
  if (!std::filesystem::exists(other)) GTEST_SKIP() << other << " is not built";
  // Both stand-in libraries define the same classes by design, and this host
  // loads the other release's module with its own: in a sanitizer build only
  // globals whose definitions differ may count as an ODR violation.
  const char* const sanitizerOptions = std::getenv("ASAN_OPTIONS");
  const std::string odrOption = "ASAN_OPTIONS=" +
                                (sanitizerOptions && *sanitizerOptions ? std::string(sanitizerOptions) + ":" : "") +
                                "detect_odr_violation=1";
  std::string errors;
  const int status = standin::runProgram({HOST_PROGRAM, other.string()}, errors, {odrOption});
  ASSERT_GE(status, 0) << HOST_PROGRAM << " did not run to its end";
  EXPECT_NE(status, 0);
  EXPECT_NE(errors.find(kRefusal), std::string::npos) << errors;
}

} // namespace
