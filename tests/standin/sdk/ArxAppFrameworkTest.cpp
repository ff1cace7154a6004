// The release-17 application framework that Facetra2007 is built on, with a
// command table of its own: local names from the string resources and the
// resource instance of each command.
#include "seam/HostSdk.h"
#include "standin/host/CommandStack.h"
#include "standin/host/DynamicLinker.h"
#include "standin/host/HostText.h"
#include "standin/win/DynamicLibrary.h"
#include "standin/win/StringResources.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

void doNothing() {}

#ifndef _WIN32
// The strings of FrameworkStrings.rc, which the Windows build compiles into
// a DLL of its own.
const std::wstring kLongName(200, L'n');
const STRINGTABLE_ENTRY kStrings[] = {{7, L"premier"}, {8, kLongName.c_str()}, {0, nullptr}};
#endif

} // namespace

ACED_ARXCOMMAND_ENTRY(L"TEST_FRAMEWORK", L"first", nullptr, 0, doNothing, nullptr, 7);
ACED_ARXCOMMAND_ENTRY(L"TEST_FRAMEWORK", L"second", L"zweite", kAcRxArxHostResourceFlag, doNothing,
                      nullptr, -1);
ACED_ARXCOMMAND_ENTRY(L"TEST_FRAMEWORK", L"third", nullptr, 0x10, doNothing, nullptr, 8);

namespace {

class TestApp : public AcRxArxApp {};

struct FrameworkSession {
  FrameworkSession() {
    app.SetModuleInstance(instance);
#ifndef _WIN32
    standin::registerStringTable(instance, kStrings);
#endif
  }
#ifdef _WIN32
  // The strings are the resources of a DLL that the Windows loader loads,
  // read by the system's LoadStringW; this program has none.
  void forgetStrings() { app.SetModuleInstance(instance = ::GetModuleHandleW(nullptr)); }
#else
  ~FrameworkSession() { standin::unregisterStringTable(instance); }
  void forgetStrings() { standin::unregisterStringTable(instance); }
#endif
  const standin::RegisteredCommand* command(const wchar_t* name) {
    return static_cast<const standin::RegisteredCommand*>(
        session.host().commandStack().lookupCmd(name, true));
  }

  ScriptedHost session;
  TestApp app;
#ifdef _WIN32
  standin::DynamicLibrary strings{STRINGS_MODULE_FILE};
  HINSTANCE instance = strings.instance();
#else
  int module = 0;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(&module);
#endif
};

TEST(ArxAppFramework, InitialisationRegistersTheTablesCommandsWithTheirNamesAndResources) {
  FrameworkSession framework;
  EXPECT_EQ(framework.app.acrxEntryPoint(AcRx::kInitAppMsg, &framework.app), AcRx::kRetOK);
  ASSERT_EQ(framework.session.host().commandStack().commandCount(), 3u);

  struct Expected {
    const wchar_t* globalName;
    std::wstring localName;
    Adesk::Int32 flags;
    HINSTANCE resources;
  };
  const Expected expected[] = {
      {L"first", L"premier", 0, framework.instance},
      {L"second", L"zweite", kAcRxArxHostResourceFlag, nullptr},
      // The local name is cut to the 132 characters of the framework's buffer.
      {L"third", std::wstring(131, L'n'), 0x10, framework.instance},
  };
  for (const Expected& each : expected) {
    const standin::RegisteredCommand* command = framework.command(each.globalName);
    ASSERT_NE(command, nullptr) << standin::toTerminalText(each.globalName);
    EXPECT_EQ(command->group(), L"TEST_FRAMEWORK");
    EXPECT_EQ(command->localName(), each.localName);
    EXPECT_EQ(command->commandFlags(), each.flags);
    EXPECT_EQ(command->resourceHandle(), each.resources);
    EXPECT_EQ(command->functionAddr(), &doNothing);
  }
  EXPECT_TRUE(framework.session.host().dynamicLinker().isUnlocked(&framework.app));
  EXPECT_TRUE(framework.session.host().dynamicLinker().isMDIAware(&framework.app));
}

TEST(ArxAppFramework, UnloadRemovesEveryCommandOfTheTable) {
  FrameworkSession framework;
  framework.app.acrxEntryPoint(AcRx::kInitAppMsg, &framework.app);
  EXPECT_EQ(framework.app.acrxEntryPoint(AcRx::kUnloadAppMsg, &framework.app), AcRx::kRetOK);
  EXPECT_EQ(framework.session.host().commandStack().commandCount(), 0u);
}

TEST(ArxAppFramework, AMissingStringGivesAnEmptyLocalName) {
  FrameworkSession framework;
  framework.forgetStrings();
  framework.app.acrxEntryPoint(AcRx::kInitAppMsg, &framework.app);
  const standin::RegisteredCommand* command = framework.command(L"first");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(std::wstring(command->localName()), L"");
}

} // namespace
