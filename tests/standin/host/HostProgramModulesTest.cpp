// Loading and unloading modules at the host's command line, and the host
// program refusing a module built for the other host release.
#include "standin/host/CommandStack.h"
#include "standin/host/ModuleLoader.h"
#include "standin/sdk/AcDbTestHooks.h"
#include "standin/win/ChildProcess.h"
#include "standin/win/PlatformTestHooks.h"
#include "standin/win/WinTypes.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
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

// A module the system cannot load, or one whose entry point it cannot find:
// the host's error, no command, and nothing of the module left behind.
struct BrokenModule {
  const char* name;
  standin::sys::Call call;
  std::string error;
};

class BrokenModules : public testing::TestWithParam<BrokenModule> {
protected:
  void TearDown() override { standin::sys::testing::clearFailures(); }
};

TEST_P(BrokenModules, AreRefusedWithTheHostsError) {
  const std::size_t aliveBefore = standin::liveObjectCount();
  {
    ScriptedHost session({"appload", MODULE_FILE, "stlin"});
    standin::sys::testing::failCall(GetParam().call, 1, std::errc::io_error);
    session.host().runSession(false);
    EXPECT_TRUE(session.host().hadHostError());
    EXPECT_EQ(session.errors().substr(0, session.errors().find('\n')), GetParam().error);
    EXPECT_NE(session.transcript().find("\nUnknown command \"STLIN\"."), std::string::npos);
    EXPECT_EQ(session.host().modules().loadedCount(), 0u);
    EXPECT_EQ(session.host().commandStack().commandCount(), 0u);
  }
  EXPECT_EQ(standin::liveObjectCount(), aliveBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, BrokenModules,
    testing::Values(BrokenModule{"CannotBeLoaded", standin::sys::Call::loadModule,
                                 std::string("cannot load module ") + MODULE_FILE + ": " +
#ifdef _WIN32
                                     "Windows error " + std::to_string(ERROR_IO_DEVICE)},
#else
                                     MODULE_FILE + ": " + standin::sys::describeError(EIO)},
#endif
                    BrokenModule{
                        "EntryPointMissing", standin::sys::Call::findEntry,
                        std::string(MODULE_FILE) +
                            " is not a module of this host: it exports no acrxGetApiVersion "
                            "and acrxEntryPoint"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
TEST(HostModules, APipeWhereAModuleIsExpectedIsRefusedAtOnce) {
  // The system's loader would wait for a writer that never comes.
  TestFolder folder;
  const std::string pipe = folder.file("module" MODULE_SUFFIX).string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ScriptedHost session({"appload", pipe});
  session.host().runSession(false);
  EXPECT_EQ(session.errors(), "cannot load module " + pipe + ": not a regular file\n");
  EXPECT_EQ(session.host().modules().loadedCount(), 0u);
}
#endif

TEST(HostModules, TheHostProgramRefusesAModuleOfTheOtherRelease) {
  const auto other = std::filesystem::path(MODULE_FILE).parent_path() / kOtherModule;
  if (!std::filesystem::exists(other)) GTEST_SKIP() << other << " is not built";
#ifndef _WIN32
  // Both stand-in libraries define the same classes by design, and this host
  // loads the other release's module with its own: in a sanitizer build only
  // globals whose definitions differ may count as an ODR violation.
  const char* const sanitizerOptions = std::getenv("ASAN_OPTIONS");
  const std::string before = sanitizerOptions ? sanitizerOptions : "";
  ::setenv("ASAN_OPTIONS",
           ((before.empty() ? "" : before + ":") + "detect_odr_violation=1").c_str(), 1);
#endif
  TestFolder folder;
  const std::filesystem::path errors = folder.file("errors.txt");
  standin::ChildProcess host({HOST_PROGRAM, other.string()}, "", errors.string());
  // A host that took the module would read its input for commands: it ends.
  host.askToStop(standin::StopSignal::terminate);
  const int status = host.wait();
#ifndef _WIN32
  if (sanitizerOptions)
    ::setenv("ASAN_OPTIONS", before.c_str(), 1);
  else
    ::unsetenv("ASAN_OPTIONS");
#endif
  ASSERT_TRUE(host.isStarted()) << host.error();
  ASSERT_GE(status, 0) << HOST_PROGRAM << " did not run to its end";
  EXPECT_NE(status, 0);
  EXPECT_NE(contentsOf(errors).find(kRefusal), std::string::npos) << contentsOf(errors);
}

} // namespace
