// Progress on the status bar and the user's break during long imports.
#include "import/ImportStlCommand.h"
#include "standin/host/StatusBar.h"
#include "standin/host/UserBreak.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

namespace {

std::string binaryFileOf(int facets) {
  BinaryStl file;
  for (int index = 0; index < facets; ++index) {
    const float x = static_cast<float>(index);
    file.facets.push_back({x, 0, 0, x + 1, 0, 0, x, 1, 0});
  }
  return binaryStlBytes(file);
}

class LongImport : public testing::Test {
protected:
  void import(const std::string& bytes) {
    writeFile(folder.file("big.stl"), bytes);
    session = std::make_unique<ScriptedHost>(
        std::vector<std::string>{"", folder.file("big.stl").string()});
    importStlCommand();
  }
  TestFolder folder;
  std::unique_ptr<ScriptedHost> session;
};

TEST_F(LongImport, DrivesTheMeterOverTheFacetsAndRestoresTheStatusBar) {
  import(binaryFileOf(20000));
  const standin::StatusBar& bar = session->host().statusBar();
  EXPECT_FALSE(bar.meterShown());
  EXPECT_EQ(bar.meterMinimum(), 0);
  EXPECT_EQ(bar.meterMaximum(), 20000);
  // A few moves, not one per facet.
  EXPECT_GE(bar.positionUpdates(), 1);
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
  ASSERT_EQ(faces.size(), 4096u);
  EXPECT_EQ(faces.back().corners[0].x, 4095.0);
  const std::string transcript = session->transcript();
  const std::size_t message = transcript.find("\n import cancelled after 4096 facets!");
  ASSERT_NE(message, std::string::npos) << transcript;
  EXPECT_GT(transcript.find("\nCommand: zoom"), message);
  EXPECT_EQ(session->host().zoomCount(), 1);
  EXPECT_FALSE(session->host().statusBar().meterShown());
}

} // namespace
