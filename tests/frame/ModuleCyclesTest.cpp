// A hundred cycles of load, import (binary, then ASCII) and unload of the
// built module: no stale command, no object left open, every face in place.
// The sanitizer build's leak checker finds any byte a cycle loses.
#include "standin/host/CommandStack.h"
#include "standin/host/ModuleLoader.h"
#include "standin/sdk/AcDbInternals.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCycles = 100;

const std::string kAscii =
    "solid cycle\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
    "   vertex 0 1 0\n  endloop\n endfacet\nendsolid cycle\n";

std::vector<std::string> cycleScript(const TestFolder& folder) {
  std::vector<std::string> lines;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    for (const char* file : {"binary.stl", "ascii.stl"}) {
      lines.insert(lines.end(), {"", folder.file(file).string()});
    }
  }
  return lines;
}

TEST(ModuleCycles, LoadImportUnloadAHundredTimesLeavesNothingBehind) {
  TestFolder folder;
  writeFile(folder.file("binary.stl"),
            binaryStlBytes({.facets = {FacetCorners{0, 0, 0, 2, 0, 0, 0, 2, 0},
                                       FacetCorners{0, 0, 1, 1, 0, 1, 0, 1, 1}}}));
  writeFile(folder.file("ascii.stl"), kAscii);
  ScriptedHost session(cycleScript(folder));
  standin::Host& host = session.host();
  AcDbDatabase& database = session.database();

  for (int cycle = 0; cycle < kCycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    std::string error;
    ASSERT_TRUE(host.modules().load(MODULE_FILE, error)) << error;
    ASSERT_NE(host.commandStack().lookupCmd(ACRX_T("stlin"), true), nullptr);
    ASSERT_TRUE(host.runCommand("stlin"));
    ASSERT_TRUE(host.runCommand("stlin"));
    ASSERT_EQ(standin::openObjectCount(database), 0u);
    ASSERT_TRUE(host.modules().unload(MODULE_FILE));
    ASSERT_FALSE(host.modules().isLoaded(MODULE_FILE));
    // Nothing of the module may stay callable once its file is closed.
    ASSERT_EQ(host.commandStack().lookupCmd(ACRX_T("stlin"), true), nullptr);
    ASSERT_EQ(host.commandStack().lookupCmd(ACRX_T("stlin"), false), nullptr);
    ASSERT_FALSE(host.runCommand("stlin"));
  }

  const auto faces = modelSpaceFaces(database);
  EXPECT_EQ(faces.size(), 3u * kCycles);
  for (const FaceContents& face : faces) EXPECT_EQ(face.layer, "stl_layer");
  EXPECT_EQ(layers(database).size(), 2u);
  EXPECT_EQ(host.zoomCount(), 2 * kCycles);
  EXPECT_EQ(session.errors(), "");
  EXPECT_EQ(session.transcript().find("\n the "), std::string::npos) << session.transcript();
}

} // namespace
