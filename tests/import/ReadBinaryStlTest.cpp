// The binary reader's files, the partner of the ASCII reader's table: what
// each gives through the stlin command, its faces and its messages; and the
// files too short for a binary one.
#include "import/ImportStlCommand.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Runs the whole import on bytes built in memory, one table row per test, and compares the faces
// in model space and the exact text printed between the dialog and the zoom. The small builders
// each start from the same file description and change one property of it, so that a row differs
// from a well-formed file in a known way. Both tables feed the same test body, and a separate test
// covers paths that cannot be opened. Even a rejected file must leave the layer behind and end in
// one zoom.
struct Outcome {
  const char* name;
  std::string bytes;
  // Counts only the facets that became faces: five records with three skipped give 2.
  std::size_t faces;
  std::string message; // the command line's text after the dialog
};

class BinaryFiles : public testing::TestWithParam<Outcome> {};

TEST_P(BinaryFiles, ImportAsTheyShould) {
  TestFolder folder;
  const std::string path = folder.file("model.stl").string();
  writeFile(path, GetParam().bytes);
  ScriptedHost session({"", path});
  importStlCommand();
  const auto faces = modelSpaceFaces(session.database());
  EXPECT_EQ(faces.size(), GetParam().faces);
  EXPECT_TRUE(layerNamed(session.database(), "stl_layer"));
  const std::string transcript = session.transcript();
  // The text to compare starts right after the first place the path appears, so the folder's
  // varying name never enters the comparison.
  const std::size_t dialogEnd = transcript.find(path) + path.size();
  const std::size_t zoom = transcript.find("\nCommand: zoom");
  // Without this stop, a transcript with no zoom would be compared through to its end.
  ASSERT_NE(zoom, std::string::npos) << transcript;
  // Equality rather than a search, so a row with no message also proves that nothing was printed.
  EXPECT_EQ(transcript.substr(dialogEnd, zoom - dialogEnd), GetParam().message);
  EXPECT_EQ(session.host().zoomCount(), 1);
}

// Expected for -5, 2147483648 and 4294967295, which all have the top bit set in a 32-bit count.
// 2147483647 still passes this check and gets the message about the file's end.
const std::string kImpossibleCount =
    "\n the facet count is not a number of facets the file can hold!";

// The rows place the non-finite values in the first, fifth and ninth coordinates, which covers x,
// y and z and each of the three corners.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Leaves the count to follow the number of facets; the builders below rely on that unless they set
// it themselves.
BinaryStl facetsOnly(std::vector<FacetCorners> facets) {
  BinaryStl file;
  file.facets = std::move(facets);
  return file;
}

std::string withFacets(std::vector<FacetCorners> facets) {
  return binaryStlBytes(facetsOnly(std::move(facets)));
}

// The count is independent of the records: 5 with two facets must give two faces and "2 of its 5".
// The 64-bit parameter lets both -5 and 4294967295 be passed. With 0 and no facets the result is
// 84 bytes, an 80-byte header and a 4-byte count.
std::string counted(std::int64_t count, std::vector<FacetCorners> facets = {}) {
  BinaryStl file = facetsOnly(std::move(facets));
  file.count = count;
  return binaryStlBytes(file);
}

// Cuts the finished bytes, so the count still names all the facets. Size 84 + 50 + 30 = 164 keeps
// the first 50-byte record and 30 bytes of the second, hence one face and "1 of its 2"; 82 ends
// inside the count itself.
std::string truncated(std::size_t size, std::vector<FacetCorners> facets) {
  BinaryStl file = facetsOnly(std::move(facets));
  file.truncateTo = size;
  return binaryStlBytes(file);
}

// The count stays 2, so the reader must stop after the second record and print nothing about the
// rest.
std::string withTrailing(std::string bytes) {
  BinaryStl file = facetsOnly(kTwoBinaryFacets);
  file.trailing = std::move(bytes);
  return binaryStlBytes(file);
}

// Skipped facets still count as read: with nine counted and two present, one of them NaN, the
// messages are "2 of its 9" and then 1 skipped, and one face remains.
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

// Separates the rows that must complain from the silent empty solids. Spaces before endsolid are
// accepted but a tab is not. The row with a NUL passes its length, 8 + 1 + 9 = 18, because a
// string built from the bare literal would end at the NUL.
const std::string kShort = "\n the file ends before its facet count!";

// Files shorter than a header and its count: no STL file, or a text solid
// with no facet, which the classification takes for binary as its second
// line is no facet line.
INSTANTIATE_TEST_SUITE_P(
    ShortFiles, BinaryFiles,
    testing::Values(Outcome{"EmptySolid", "solid x\nendsolid x\n", 0, ""},
                    Outcome{"EmptySolidCrLf", "solid x\r\nendsolid x\r\n", 0, ""},
                    Outcome{"EmptySolidIndented", "  solid\n    endsolid\n", 0, ""},
                    Outcome{"EmptySolidWithoutLastLineFeed", "solid x\nendsolid", 0, ""},
                    Outcome{"EmptySolidThenWhiteSpace", "solid x\nendsolid x\n \t\r\n\n", 0, ""},
                    // More than an empty solid, which no reader reads.
                    Outcome{"EmptySolidThenText", "solid x\nendsolid x\nnotes\n", 0, kShort},
                    Outcome{"SolidLineOnly", "solid x\n", 0, kShort},
                    Outcome{"EndSolidInCapitals", "solid x\nENDSOLID x\n", 0, kShort},
                    Outcome{"EndSolidAfterATab", "solid x\n\tendsolid x\n", 0, kShort},
                    Outcome{"EndSolidOnTheThirdLine", "solid x\n\nendsolid x\n", 0, kShort},
                    Outcome{"EndSolidCutShort", "solid x\nendso\n", 0, kShort},
                    Outcome{"EndSolidFirst", "endsolid x\nsolid x\n", 0, kShort},
                    Outcome{"NulBeforeEndSolid", std::string("solid x\n\0endsolid\n", 18), 0,
                            kShort},
                    Outcome{"Notes", "a few notes\n", 0, kShort}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryImport, AFileThatCannotBeOpenedIsReportedAndTheLayerStillMade) {
  TestFolder folder;
  for (const auto& path : {folder.file("missing.stl"), folder.path()}) {
    // A new session for each path, so the layer and the single zoom must come from this import and
    // not from the one before.
    ScriptedHost session({"", path.string()});
    importStlCommand();
    EXPECT_NE(session.transcript().find("\n the file cannot be opened!"), std::string::npos)
        << session.transcript();
    EXPECT_TRUE(layerNamed(session.database(), "stl_layer"));
    EXPECT_EQ(session.host().zoomCount(), 1);
  }
}

} // namespace
