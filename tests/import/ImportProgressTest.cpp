// Progress on the status bar and the user's break during long imports.
#include "import/ImportStlCommand.h"
#include "standin/host/HostTestHooks.h"
#include "standin/host/StatusBar.h"
#include "support/DrawingContents.h"
#include "support/InjectedFaults.h"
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

// A long file of one encoding, and where that encoding's meter stands.
struct Encoding {
  const char* name;
  std::string (*fileOf)(int facets);
  int facets;
  // The meter's maximum: facets for binary files, bytes for text.
  long long (*maximum)(const std::string& file, int facets);
  // The meter's position at the check before the facet.
  long long (*positionBefore)(const std::string& file, int facet);
};

const Encoding kEncodings[] = {
    {"Binary", binaryFileOf, 20000,
     [](const std::string&, int facets) -> long long { return facets; },
     [](const std::string&, int facet) -> long long { return facet; }},
    // A byte offset in the file, carriage returns counted: the start of the facet.
    {"Text", asciiFileOf, 10000,
     [](const std::string& file, int) -> long long { return static_cast<long long>(file.size()); },
     [](const std::string& file, int facet) -> long long {
       return static_cast<long long>(
           file.rfind("  facet", file.find("vertex " + std::to_string(facet) + " 0 0")));
     }},
};

class LongImport : public testing::TestWithParam<Encoding> {
protected:
  // breakingCheck: the break check, counted from 1, at which the user breaks off.
  std::string import(int breakingCheck = 0) {
    const std::string bytes = GetParam().fileOf(GetParam().facets);
    writeFile(folder.file("big.stl"), bytes);
    session.reset(); // one host at a time: the one ending leaves none registered
    session = std::make_unique<ScriptedHost>(
        std::vector<std::string>{"", folder.file("big.stl").string()});
    InjectedFaults faults;
    faults.breakAtCheck(breakingCheck);
    importStlCommand();
    breakChecks = faults.breakChecks();
    return bytes;
  }
  TestFolder folder;
  std::unique_ptr<ScriptedHost> session;
  int breakChecks = 0;
};

TEST_P(LongImport, DrivesTheMeterAndRestoresTheStatusBar) {
  const Encoding& encoding = GetParam();
  const std::string file = import();
  const standin::StatusBar& bar = session->host().statusBar();
  EXPECT_FALSE(bar.meterShown());
  EXPECT_EQ(bar.meterMinimum(), 0);
  EXPECT_EQ(bar.meterMaximum(), encoding.maximum(file, encoding.facets));
  // A few moves, not one per facet.
  EXPECT_GE(bar.positionUpdates(), 1);
  EXPECT_LE(bar.positionUpdates(), encoding.facets / 1000);
  // The checks come every 4096 facets: the last one before the last facet.
  const int lastCheck = (encoding.facets - 1) / 4096 * 4096;
  EXPECT_EQ(bar.meterPosition(), encoding.positionBefore(file, lastCheck));
  EXPECT_EQ(modelSpaceFaces(session->database()).size(), static_cast<std::size_t>(encoding.facets));
  EXPECT_EQ(session->transcript().find("cancelled"), std::string::npos);
}

TEST_P(LongImport, ABreakKeepsTheFacesReadSoFarAndStillZooms) {
  // The break is asked for as Ctrl-C would ask for it; the import notices
  // it at its next check.
  standin::testing::requestUserBreak();
  import();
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

TEST_P(LongImport, ABreakAtALaterCheckKeepsTheFacesBeforeItAndEndsTheChecks) {
  for (const int check : {1, 2}) {
    import(check);
    const int facets = check * 4096;
    EXPECT_EQ(modelSpaceFaces(session->database()).size(), static_cast<std::size_t>(facets));
    EXPECT_NE(session->transcript().find("\n import cancelled after " + std::to_string(facets) +
                                         " facets!"),
              std::string::npos)
        << session->transcript();
    EXPECT_EQ(breakChecks, check);
    EXPECT_EQ(session->host().zoomCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, LongImport, testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

// A long run of white space after the end-solid line, then more text: the
// reader looks through it for that text, checking for a break as it goes.
struct LongTail {
  const char* name;
  int breakingCheck; // 0: none
  std::string message;
};

class LongTails : public testing::TestWithParam<LongTail> {};

TEST_P(LongTails, AreLookedThroughAsTheFacetsAreRead) {
  TestFolder folder;
  const std::string path = folder.file("tail.stl").string();
  writeFile(path, asciiFileOf(1) + std::string(3 << 20, ' ') + "\nsolid more\n");
  ScriptedHost session({"", path});
  InjectedFaults faults;
  faults.breakAtCheck(GetParam().breakingCheck);
  importStlCommand();
  EXPECT_EQ(modelSpaceFaces(session.database()).size(), 1u);
  const std::string transcript = session.transcript();
  const std::size_t dialogEnd = transcript.find(path) + path.size();
  const std::size_t zoom = transcript.find("\nCommand: zoom");
  ASSERT_NE(zoom, std::string::npos) << transcript;
  EXPECT_EQ(transcript.substr(dialogEnd, zoom - dialogEnd), GetParam().message);
  // One check a mebibyte, until the text or the break.
  EXPECT_EQ(faults.breakChecks(), GetParam().breakingCheck == 0 ? 3 : GetParam().breakingCheck);
  EXPECT_FALSE(session.host().statusBar().meterShown());
}

INSTANTIATE_TEST_SUITE_P(
    Tails, LongTails,
    testing::Values(LongTail{"TextAfterIt", 0,
                             "\n the import ended at the line 8, before the end of the file!"},
                    LongTail{"BreakWhileLooking", 2, "\n import cancelled after 1 facets!"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
