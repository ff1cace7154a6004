// The binary reader's files, the partner of the ASCII reader's table: what
// each gives through the stlin command, its faces and its messages.
#include "import/ImportStlCommand.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Outcome {
  const char* name;
  BinaryStl file;
  std::size_t faces;
  std::string message; // the command line's text after the dialog
};

class BinaryFiles : public testing::TestWithParam<Outcome> {};

TEST_P(BinaryFiles, ImportAsTheyShould) {
  TestFolder folder;
  const std::string path = folder.file("model.stl").string();
  writeFile(path, binaryStlBytes(GetParam().file));
  ScriptedHost session({"", path});
  importStlCommand();
  const auto faces = modelSpaceFaces(session.database());
  EXPECT_EQ(faces.size(), GetParam().faces);
  EXPECT_TRUE(layerNamed(session.database(), "stl_layer"));
  const std::string transcript = session.transcript();
  const std::size_t dialogEnd = transcript.find(path) + path.size();
  const std::size_t zoom = transcript.find("\nCommand: zoom");
  ASSERT_NE(zoom, std::string::npos) << transcript;
  EXPECT_EQ(transcript.substr(dialogEnd, zoom - dialogEnd), GetParam().message);
  EXPECT_EQ(session.host().zoomCount(), 1);
}

const std::string kImpossibleCount =
    "\n the facet count is not a number of facets the file can hold!";

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

BinaryStl withFacets(std::vector<FacetCorners> facets) {
  BinaryStl file;
  file.facets = std::move(facets);
  return file;
}

BinaryStl counted(std::int64_t count, std::vector<FacetCorners> facets = {}) {
  BinaryStl file = withFacets(std::move(facets));
  file.count = count;
  return file;
}

BinaryStl truncated(std::size_t size, std::vector<FacetCorners> facets) {
  BinaryStl file = withFacets(std::move(facets));
  file.truncateTo = size;
  return file;
}

BinaryStl withTrailing(std::string bytes) {
  BinaryStl file = withFacets(kTwoBinaryFacets);
  file.trailing = std::move(bytes);
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BinaryFiles,
    testing::Values(
        Outcome{"Exactly84Bytes", counted(0), 0, ""},
        Outcome{"Empty", truncated(0, {}), 0, "\n the file ends before its facet count!"},
        Outcome{"Within80Bytes", truncated(40, {}), 0, "\n the file ends before its facet count!"},
        Outcome{"WithinTheCountField", truncated(82, kTwoBinaryFacets), 0,
                "\n the file ends before its facet count!"},
        Outcome{"NegativeCount", counted(-5, kTwoBinaryFacets), 0, kImpossibleCount},
        Outcome{"CountOf2To31", counted(2147483648LL, kTwoBinaryFacets), 0, kImpossibleCount},
        Outcome{"CountOf2To32Less1", counted(4294967295LL, kTwoBinaryFacets), 0, kImpossibleCount},
        Outcome{"CountOf2To31WithoutRecords", counted(2147483648LL), 0, kImpossibleCount},
        Outcome{"TrailingBytesIgnored", withTrailing("trailing bytes after the last record"), 2,
                ""},
        Outcome{"FewerRecordsThanCounted", counted(5, kTwoBinaryFacets), 2,
                "\n the file ends after 2 of its 5 facets!"},
        Outcome{"HugeCountInASmallFile", counted(2147483647, kTwoBinaryFacets), 2,
                "\n the file ends after 2 of its 2147483647 facets!"},
        Outcome{"RecordCutShort", truncated(84 + 50 + 30, kTwoBinaryFacets), 1,
                "\n the file ends after 1 of its 2 facets!"},
        Outcome{"NonFiniteCoordinatesSkipped",
                withFacets({kTwoBinaryFacets[0], FacetCorners{kNaN, 0, 0, 1, 0, 0, 0, 1, 0},
                            FacetCorners{0, 0, 0, 1, kInfinity, 0, 0, 1, 0},
                            FacetCorners{0, 0, 0, 1, 0, 0, 0, 1, -kInfinity}, kTwoBinaryFacets[1]}),
                2, "\n 3 facets with invalid coordinates were skipped!"},
        Outcome{"SkippedAndTruncated",
                counted(9, {FacetCorners{kNaN, 0, 0, 1, 0, 0, 0, 1, 0}, kTwoBinaryFacets[0]}), 1,
                "\n the file ends after 2 of its 9 facets!"
                "\n 1 facets with invalid coordinates were skipped!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryImport, AFileThatCannotBeOpenedIsReportedAndTheLayerStillMade) {
  TestFolder folder;
  for (const auto& path : {folder.file("missing.stl"), folder.path()}) {
    ScriptedHost session({"", path.string()});
    importStlCommand();
    EXPECT_NE(session.transcript().find("\n the file cannot be opened!"), std::string::npos)
        << session.transcript();
    EXPECT_TRUE(layerNamed(session.database(), "stl_layer"));
    EXPECT_EQ(session.host().zoomCount(), 1);
  }
}

} // namespace
