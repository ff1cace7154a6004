// The ASCII STL reader on prepared files, against the stand-in host, with
// the drawing and the command line inspected directly.
#include "import/ReadAsciiStl.h"
#include "standin/host/HostText.h"
#include "standin/sdk/AcDbInternals.h"
#include "support/DrawingContents.h"
#include "support/HeldOpen.h"
#include "support/RuntimeTextLines.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

typedef std::array<double, 9> Triangle; // x, y, z of three corners

// A facet as text and as the numbers the reader should make of it. The two halves are written by
// hand and have to agree: numbers 0 to 2, 3 to 5 and 6 to 8 belong to the three vertex lines in
// turn.
struct Facet {
  std::array<std::string, 3> vertexLines;
  Triangle corners;
};

const Facet kFirst{{"vertex 0 0 0", "vertex 1 0 0", "vertex 0 1 0"}, {0, 0, 0, 1, 0, 0, 0, 1, 0}};
const Facet kSecond{{"vertex 1 1 1", "vertex 2 1 1", "vertex 1 2 1"}, {1, 1, 1, 2, 1, 1, 1, 2, 1}};
const Facet kThird{{"vertex -1 0 5", "vertex 0 -1 5", "vertex 0 0 -5"},
                   {-1, 0, 5, 0, -1, 5, 0, 0, -5}};
// Spellings that are easy to get wrong: 0.3 is one step above the nearest double, D marks an
// exponent so 1.5D1 is 15, and -0 keeps its sign, which expectFaces checks because it compares
// bits.
const Facet kParsed{{"vertex 0.3 1.5D1 -.5", "vertex 1e-1 2.E+0 7", "vertex -0 0 1"},
                    {0x1.3333333333334p-2, 15, -0.5, 0.1, 2, 7, -0.0, 0, 1}};

// Where each line stands within its facet.
enum FacetLine { kFacetLine, kOuterLoop, kFirstVertex, kSecondVertex, kThirdVertex, kEndLoop };

const std::string kHeader = "solid test\n";
const std::string kEndSolid = "endsolid test\n";

// The seven lines of a facet, each level indented by one more indent.
std::vector<std::string> facetLines(const Facet& facet, const std::string& indent = "  ") {
  const std::string twice = indent + indent;
  return {indent + "facet normal 0 0 1",
          twice + "outer loop",
          twice + indent + facet.vertexLines[0],
          twice + indent + facet.vertexLines[1],
          twice + indent + facet.vertexLines[2],
          twice + "endloop",
          indent + "endfacet"};
}

// Takes the lines by value, so the caller's facet stays as it was. The position counts from 0
// within the facet.
std::vector<std::string> replaced(std::vector<std::string> lines, FacetLine at, std::string line) {
  lines[at] = std::move(line);
  return lines;
}

// Cuts a facet short, for files that end inside one. A count above the number of lines would make
// resize add empty ones.
std::vector<std::string> firstOf(std::vector<std::string> lines, std::size_t count) {
  lines.resize(count);
  return lines;
}

// Each line gets a line feed, the last one too, so joined pieces can be put after each other
// without running together.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

std::string facetText(const Facet& facet) { return joined(facetLines(facet)); }

// Expects bare line feeds: a \r\n already in the text would become \r\r\n.
std::string withCrLf(const std::string& text) {
  std::string crlf;
  for (char each : text)
    crlf += each == '\n' ? std::string("\r\n") : std::string(1, each);
  return crlf;
}

// Drops the last character whatever it is, so the text must be non-empty and end with a line feed.
std::string withoutLastLineFeed(std::string text) {
  text.pop_back();
  return text;
}

// A line of the given length: the text, then spaces or more of the text.
std::string padded(const std::string& text, std::size_t length) {
  std::string line = text;
  line.resize(length, ' ');
  return line;
}

const char kFormatMessage[] = "\n there is problem in the format of the file!";

std::string malformedAt(int lineNumber) {
  return kFormatMessage +
         std::string("\n there is problem in the format of the file in the line ") +
         std::to_string(lineNumber) + "!";
}

std::string endedAt(int lineNumber) {
  return "\n the import ended at the line " + std::to_string(lineNumber) +
         ", before the end of the file!";
}

CString hostPath(const std::filesystem::path& path) {
  return CString(standin::toHostFileName(path.string()).c_str());
}

// Whether this process still holds the file open. Asked of the file itself:
// a count of the process's open files also counts what Wine's own threads
// open and close meanwhile.
bool heldOpen(const std::filesystem::path& path) {
#ifdef _WIN32
  // A file that is open anywhere cannot be opened without sharing.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  // With a share mode of 0 the open fails with a sharing violation while another handle is open.
  // Any other failure, such as a missing file, is not taken as held open.
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
#else
  // The links in /proc/self/fd name the resolved path, so a path through a symbolic link would
  // match none of them if it weren't resolved first.
  const std::filesystem::path file = std::filesystem::canonical(path);
  for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // A descriptor can go away during the walk. With the error_code overload that gives an empty
    // path, which isn't equal to the file, and no exception.
    if (std::filesystem::read_symlink(descriptor.path(), error) == file) return true;
  }
  return false;
#endif
}

const LayerName kLayer(ACRX_T("mesh"));

void expectFaces(AcDbDatabase& database, const std::vector<Triangle>& expected) {
  const std::vector<FaceContents> faces = modelSpaceFaces(database);
  // ASSERT_EQ leaves only this function. That keeps the loop from indexing past expected, and the
  // calling test still goes on to its other checks.
  ASSERT_EQ(faces.size(), expected.size());
  for (std::size_t index = 0; index < faces.size(); ++index) {
    for (int corner = 0; corner < 3; ++corner) {
      const AcGePoint3d& point = faces[index].corners[corner];
      const double* want = &expected[index][corner * 3];
      const double got[3] = {point.x, point.y, point.z};
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got[axis]), std::bit_cast<std::uint64_t>(want[axis]))
            << "face " << index << " corner " << corner << ": " << got[axis] << " for "
            << want[axis];
      }
    }
    EXPECT_EQ(faces[index].layer, "mesh");
  }
}

// The messages are the whole transcript, so an empty string means that the reader must print
// nothing at all.
struct AsciiFile {
  const char* name;
  std::string text;
  std::vector<Triangle> faces;
  std::string messages;
};

void PrintTo(const AsciiFile& file, std::ostream* out) { *out << file.name; }

class AsciiFiles : public testing::TestWithParam<AsciiFile> {};

TEST_P(AsciiFiles, ImportAsTheyShould) {
  TestFolder folder;
  writeFile(folder.file("model.stl"), GetParam().text);
  ScriptedHost session;

  readAsciiStl(hostPath(folder.file("model.stl")), kLayer);

  expectFaces(session.database(), GetParam().faces);
  EXPECT_EQ(session.transcript(), GetParam().messages);
  // The layer is expected in every case, also where the file is empty or its first facet is
  // malformed and no face is placed.
  EXPECT_TRUE(layerNamed(session.database(), "mesh"));
  EXPECT_EQ(standin::openObjectCount(session.database()), 0u);
  // Checked after early ends and malformed lines too, so those ways out of the reader also have to
  // close the file.
  EXPECT_FALSE(heldOpen(folder.file("model.stl"))) << "the file was left open";
#ifdef _WIN32
  // The stream the reader reads through gives the lines the Windows runtime gives.
  EXPECT_EQ(linesThroughTheStream(folder.file("model.stl")), linesThroughTheRuntime(folder.file("model.stl")));
#endif
}

const std::string kTwoFacets = kHeader + facetText(kFirst) + facetText(kSecond);
const std::string kWellFormed = kTwoFacets + kEndSolid;
const std::vector<Triangle> kBoth{kFirst.corners, kSecond.corners};
const std::vector<Triangle> kOnlyFirst{kFirst.corners};
const std::vector<Triangle> kNone;
const std::string kLong(300, 'x');

std::string secondFacetWith(FacetLine at, const std::string& line) {
  return kHeader + facetText(kFirst) + joined(replaced(facetLines(kSecond), at, line)) +
         facetText(kThird) + kEndSolid;
}

// The reader goes by position, not by keyword: x, y, z and w do for the four lines around the
// vertices. A facet line of spaces isn't empty, so it still begins a facet, where an empty line
// would end the import. A file without facets is no error, and neither is one that stops without
// an endsolid line.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, AsciiFiles,
    testing::Values(
        AsciiFile{"WithEndSolid", kWellFormed, kBoth, ""},
        AsciiFile{"WithoutEndSolid", kTwoFacets, kBoth, ""},
        AsciiFile{"WithoutEndSolidOrLastLineFeed", withoutLastLineFeed(kTwoFacets), kBoth, ""},
        AsciiFile{"EndSolidWithoutLineFeed", withoutLastLineFeed(kWellFormed), kBoth, ""},
        AsciiFile{"CrLf", withCrLf(kWellFormed), kBoth, ""},
        AsciiFile{"CrLfWithoutEndSolid", withCrLf(kTwoFacets), kBoth, ""},
        AsciiFile{"WhiteSpaceAfterTheEndSolid", kWellFormed + " \t\r\n\n\v\f  \n", kBoth, ""},
        AsciiFile{"HeaderThenEndSolid", kHeader + kEndSolid, kNone, ""},
        AsciiFile{"HeaderOnly", withoutLastLineFeed(kHeader), kNone, ""},
        AsciiFile{"Empty", "", kNone, ""},
        AsciiFile{"KeywordsNotChecked",
                  kHeader + joined({"x", "y", "1 2 3", "4 5 6", "7 8 9", "z", "w"}),
                  {{1, 2, 3, 4, 5, 6, 7, 8, 9}},
                  ""},
        AsciiFile{
            "ExactCoordinates", kHeader + facetText(kParsed) + kEndSolid, {kParsed.corners}, ""},
        AsciiFile{"TabsAfterTheNumbers",
                  kHeader + joined(replaced(facetLines(kFirst), kSecondVertex, "vertex 1 0 0\t")),
                  kOnlyFirst, ""},
        AsciiFile{"SpacesOnlyFacetLine",
                  kHeader + facetText(kFirst) +
                      joined(replaced(facetLines(kSecond), kFacetLine, "   ")),
                  kBoth, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader stops where the file's text ends, or where nothing follows but
// white space.
INSTANTIATE_TEST_SUITE_P(
    QuietEnds, AsciiFiles,
    testing::Values(AsciiFile{"SubstituteCharacterEndsTheFile",
                              kHeader + facetText(kFirst) + "\x1a" + facetText(kSecond), kOnlyFirst,
                              ""},
                    AsciiFile{"FileEndsAfterTheThirdVertex",
                              kHeader + facetText(kFirst) + joined(firstOf(facetLines(kSecond), 5)),
                              kBoth, ""},
                    AsciiFile{"EmptyLinesAtTheEnd", kTwoFacets + "\n  \n\r\n\t\n", kBoth, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader stops at an empty or end-solid line, as before, and says where
// when more than white space follows it.
INSTANTIATE_TEST_SUITE_P(
    EarlyEnds, AsciiFiles,
    testing::Values(
        AsciiFile{"EmptyLineBetweenFacets", kHeader + facetText(kFirst) + "\n" + facetText(kSecond),
                  kOnlyFirst, endedAt(8)},
        AsciiFile{"CrLfEmptyLineBetweenFacets",
                  withCrLf(kHeader + facetText(kFirst) + "\n" + facetText(kSecond)), kOnlyFirst,
                  endedAt(8)},
        AsciiFile{"NulStartsTheFacetLine",
                  kHeader + facetText(kFirst) + std::string(1, '\0') + facetText(kSecond),
                  kOnlyFirst, endedAt(8)},
        AsciiFile{"IndentedEndSolid", kTwoFacets + "    endsolid\n" + facetText(kThird), kBoth,
                  endedAt(15)},
        AsciiFile{"EndSolidComparedByFiveLetters", kTwoFacets + "endso\n" + facetText(kThird),
                  kBoth, endedAt(15)},
        AsciiFile{"TwoSolids", kWellFormed + kHeader + facetText(kThird) + kEndSolid, kBoth,
                  endedAt(15)},
        AsciiFile{"OneLetterAfterTheEndSolid", kWellFormed + "\n \tx", kBoth, endedAt(15)}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Malformed, AsciiFiles,
    testing::Values(
        AsciiFile{"FirstVertexOfTheFirstFacet",
                  kHeader + joined(replaced(facetLines(kFirst), kFirstVertex, "vertex 1 2")), kNone,
                  malformedAt(3)},
        AsciiFile{"ThirdVertexOfTheSecondFacet", secondFacetWith(kThirdVertex, "vertex 1 2"),
                  kOnlyFirst, malformedAt(12)},
        AsciiFile{"CrLfThirdVertexOfTheSecondFacet",
                  withCrLf(secondFacetWith(kThirdVertex, "vertex 1 2")), kOnlyFirst,
                  malformedAt(12)},
        AsciiFile{"TabIndented",
                  kHeader + joined(facetLines(kFirst, "\t")) + joined(facetLines(kSecond, "\t")),
                  kNone, malformedAt(3)},
        AsciiFile{"EndSolidInCapitals", kTwoFacets + "ENDSOLID test\n", kBoth, malformedAt(17)},
        AsciiFile{"EndSolidAfterATab", kTwoFacets + "\tendsolid test\n", kBoth, malformedAt(17)},
        AsciiFile{"FileEndsBeforeTheThirdVertex",
                  kHeader + facetText(kFirst) + joined(firstOf(facetLines(kSecond), 4)), kOnlyFirst,
                  malformedAt(12)},
        AsciiFile{"FileEndsAfterTheFacetLine",
                  kHeader + facetText(kFirst) + joined(firstOf(facetLines(kSecond), 1)), kOnlyFirst,
                  malformedAt(10)},
        AsciiFile{"NulInAVertexLine",
                  secondFacetWith(kSecondVertex, std::string("vertex 2 1") + '\0' + " 1"),
                  kOnlyFirst, malformedAt(11)},
        // A coordinate that is not finite would be no use in the drawing.
        AsciiFile{"InfiniteCoordinate", secondFacetWith(kSecondVertex, "vertex 1e400 1 1"),
                  kOnlyFirst, malformedAt(11)},
        AsciiFile{"NotANumberCoordinate", secondFacetWith(kFirstVertex, "vertex 0e999 1 1"),
                  kOnlyFirst, malformedAt(10)}),
    [](const auto& info) { return std::string(info.param.name); });

// A line longer than 255 characters is cut there, and every later line
// reads as empty.
INSTANTIATE_TEST_SUITE_P(
    LongLines, AsciiFiles,
    testing::Values(
        AsciiFile{"HeaderOf255Characters", padded("solid", 255) + "\n" + facetText(kFirst),
                  kOnlyFirst, ""},
        AsciiFile{"LongHeader", "solid " + kLong + "\n" + facetText(kFirst), kNone, endedAt(1)},
        AsciiFile{"LongFacetLine", secondFacetWith(kFacetLine, "facet normal 0 0 1 " + kLong),
                  kOnlyFirst, malformedAt(10)},
        AsciiFile{"LongEndSolid", kTwoFacets + "endsolid " + kLong + "\n" + facetText(kThird),
                  kBoth, endedAt(15)},
        AsciiFile{"LongEndSolidAtTheEnd", kTwoFacets + "endsolid " + kLong + "\n", kBoth, ""},
        AsciiFile{"LongOuterLoop", secondFacetWith(kOuterLoop, "outer loop " + kLong), kOnlyFirst,
                  malformedAt(10)},
        AsciiFile{"VertexLineOf255Characters",
                  secondFacetWith(kFirstVertex, padded("vertex 1 1 1", 255)),
                  {kFirst.corners, kSecond.corners, kThird.corners},
                  ""},
        AsciiFile{"LongFirstVertexHoldingItsNumbers",
                  secondFacetWith(kFirstVertex, padded("vertex 1 1 1", 300)), kOnlyFirst,
                  malformedAt(11)},
        AsciiFile{"LongFirstVertexCutBeforeItsNumbers",
                  secondFacetWith(kFirstVertex, padded("vertex", 260) + "1 1 1"), kOnlyFirst,
                  malformedAt(10)},
        AsciiFile{"LongSecondVertexHoldingItsNumbers",
                  secondFacetWith(kSecondVertex, padded("vertex 2 1 1", 300)), kOnlyFirst,
                  malformedAt(12)},
        AsciiFile{"LongThirdVertexHoldingItsNumbers",
                  secondFacetWith(kThirdVertex, padded("vertex 1 2 1", 300)), kBoth, endedAt(15)},
        AsciiFile{"LongThirdVertexCutBeforeItsNumbers",
                  secondFacetWith(kThirdVertex, padded("vertex 1 2", 260) + "1"), kOnlyFirst,
                  malformedAt(12)},
        AsciiFile{"LongEndLoop", secondFacetWith(kEndLoop, "endloop " + kLong), kBoth, endedAt(15)},
        AsciiFile{"LongLastEndFacet", kTwoFacets.substr(0, kTwoFacets.size() - 1) + kLong + "\n",
                  kBoth, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader stops at the first refusal: the command line shows that one
// message, and the malformed line after it is never read.
struct ReaderRefusal {
  const char* name;
  // An object held open for write, as another command might have left it.
  AcDbObject* (*holdOpen)(AcDbDatabase&);
  std::string transcript;
};

class AsciiReaderRefusals : public testing::TestWithParam<ReaderRefusal> {};

TEST_P(AsciiReaderRefusals, StopTheReaderAtTheFirstRefusal) {
  TestFolder folder;
  // The bad vertex in the second facet is there to be missed: a reader that went on after the
  // refusal would add its format messages to the transcript.
  writeFile(folder.file("model.stl"), secondFacetWith(kThirdVertex, "vertex 1 2"));
  ScriptedHost session;
  {
    // The hold ends with this block, before the checks, because the held object would itself count
    // as open and could block the look into the model space.
    const HeldOpen held(GetParam().holdOpen(session.database()));
    readAsciiStl(hostPath(folder.file("model.stl")), kLayer);
  }
  EXPECT_EQ(session.transcript(), GetParam().transcript);
  EXPECT_TRUE(modelSpaceFaces(session.database()).empty());
  EXPECT_EQ(standin::openObjectCount(session.database()), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, AsciiReaderRefusals,
    testing::Values(
        ReaderRefusal{"LayerTable", openLayerTableForWrite, "\n the layer table cannot be opened!"},
        ReaderRefusal{"BlockTable", openBlockTableForWrite, "\n the block table cannot be opened!"},
        ReaderRefusal{"ModelSpace", openModelSpaceForWrite, "\n the model space cannot be opened!"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
