// Progress on the status bar and the user's break during long imports.
#include "import/ImportStlCommand.h"
#include "standin/host/StatusBar.h"
#include "standin/host/UserBreak.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

namespace {

// Each facet's first corner has its index as x, so a face read back tells which facet it came
// from.
std::string binaryFileOf(int facets) {
  BinaryStl file;
  for (int index = 0; index < facets; ++index) {
    const float x = static_cast<float>(index);
    file.facets.push_back({x, 0, 0, x + 1, 0, 0, x, 1, 0});
  }
  return binaryStlBytes(file);
}

// Facet lines end in CR LF, so byte offsets in the file run ahead of a count of translated
// characters.
std::string asciiFileOf(int facets) {
  std::string text = "solid long\n";
  for (int index = 0; index < facets; ++index) {
    const std::string x = std::to_string(index);
    text += "  facet normal 0 0 1\r\n    outer loop\r\n";
    text += "      vertex " + x + " 0 0\r\n      vertex " + x + ".5 0 0\r\n";
    text += "      vertex " + x + " 1 0\r\n    endloop\r\n  endfacet\r\n";
  }
  return text + "endsolid long\n";
}

class LongImport : public testing::Test {
protected:
  // The session has to exist before the command runs, because the command takes no arguments and
  // gets the scripted answers, an empty one and then the path, from the host. It stays in the
  // member so that tests can inspect it afterwards.
  void import(const std::string& bytes) {
    writeFile(folder.file("big.stl"), bytes);
    session = std::make_unique<ScriptedHost>(
        std::vector<std::string>{"", folder.file("big.stl").string()});
    importStlCommand();
  }
  // Declared before the session, so the folder is destroyed after it.
  TestFolder folder;
  std::unique_ptr<ScriptedHost> session;
};

TEST_F(LongImport, DrivesTheMeterOverTheFacetsAndRestoresTheStatusBar) {
  import(binaryFileOf(20000));
  const standin::StatusBar& bar = session->host().statusBar();
  EXPECT_FALSE(bar.meterShown());
  // The range stays readable after the meter is hidden.
  EXPECT_EQ(bar.meterMinimum(), 0);
  EXPECT_EQ(bar.meterMaximum(), 20000);
  // A few moves, not one per facet.
  EXPECT_GE(bar.positionUpdates(), 1);
  // At most one move per 1000 facets, here 20.
  EXPECT_LE(bar.positionUpdates(), 20000 / 1000);
  EXPECT_LE(bar.meterPosition(), 20000);
  EXPECT_EQ(modelSpaceFaces(session->database()).size(), 20000u);
  EXPECT_EQ(session->transcript().find("cancelled"), std::string::npos);
}

TEST_F(LongImport, ABreakKeepsTheFacesReadSoFarAndStillZooms) {
  // The break is asked for as Ctrl-C would ask for it; the import notices
  // it at its next check.
  standin::requestUserBreak();
  import(binaryFileOf(20000));
  const auto faces = modelSpaceFaces(session->database());
  // The break is noticed after 4096 facets, indices 0 to 4095, so the last face kept starts at x =
  // 4095.
  ASSERT_EQ(faces.size(), 4096u);
  EXPECT_EQ(faces.back().corners[0].x, 4095.0);
  const std::string transcript = session->transcript();
  const std::size_t message = transcript.find("\n import cancelled after 4096 facets!");
  ASSERT_NE(message, std::string::npos) << transcript;
  // The zoom must come after the message in the transcript, and the count below shows that it ran
  // once.
  EXPECT_GT(transcript.find("\nCommand: zoom"), message);
  EXPECT_EQ(session->host().zoomCount(), 1);
  EXPECT_FALSE(session->host().statusBar().meterShown());
}

TEST_F(LongImport, TextFilesDriveTheMeterOverTheirBytes) {
  const std::string text = asciiFileOf(10000);
  import(text);
  const standin::StatusBar& bar = session->host().statusBar();
  // An ASCII STL file doesn't state its facet count up front, so the meter's range is the file
  // size in bytes.
  EXPECT_EQ(bar.meterMaximum(), static_cast<int>(text.size()));
  EXPECT_GE(bar.positionUpdates(), 1);
  EXPECT_LE(bar.positionUpdates(), 10);
  // At the last check, after 8192 facets, the meter stands at the start of
  // the next facet, a byte offset in the file (carriage returns counted).
  const std::size_t facet8192 = text.rfind("  facet", text.find("vertex 8192 0 0"));
  // Facet 8192 is the first one not yet read, as counting starts at 0. The backward search from
  // its first vertex stops at its own opening line, since "  endfacet" doesn't contain "  facet".
  EXPECT_EQ(bar.meterPosition(), static_cast<int>(facet8192));
  EXPECT_EQ(modelSpaceFaces(session->database()).size(), 10000u);
}

TEST_F(LongImport, ABreakStopsATextImportToo) {
  standin::requestUserBreak();
  import(asciiFileOf(10000));
  // The same 4096 as for binary files: a text import counts facets between checks, even though its
  // meter counts bytes.
  EXPECT_EQ(modelSpaceFaces(session->database()).size(), 4096u);
  EXPECT_NE(session->transcript().find("\n import cancelled after 4096 facets!"), std::string::npos);
  EXPECT_EQ(session->host().zoomCount(), 1);
}

} // namespace
