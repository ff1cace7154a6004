// Imports whose file fails to read part way, or is no file at all when it is
// opened: the one message, the faces read before it kept, and no wait.
#include "import/ImportStlCommand.h"
#include "import/ReadAsciiStl.h"
#include "import/ReadBinaryStl.h"
#include "standin/host/CommandLine.h"
#include "standin/host/HostText.h"
#include "standin/sdk/AcDbInternals.h"
#include "standin/win/SystemCalls.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

namespace {

using standin::sys::Call;
using standin::sys::testing::Repeat;

const std::string kCannotBeRead = "\n the file cannot be read!";

// Facet i has the corners (i 0 0), (i+1 0 0), (i 1 0). Large enough that the
// stream reads each file in several pieces.
constexpr int kFacets = 3000;

std::string manyFacets(FileKind kind) {
  if (kind == FileKind::binary) {
    BinaryStl file;
    for (int index = 0; index < kFacets; ++index) {
      const float x = static_cast<float>(index);
      file.facets.push_back(FacetCorners{x, 0, 0, x + 1, 0, 0, x, 1, 0});
    }
    return binaryStlBytes(file);
  }
  std::string text = "solid many\n";
  for (int index = 0; index < kFacets; ++index) {
    const std::string x = std::to_string(index);
    const std::string next = std::to_string(index + 1);
    text += "facet normal 0 0 1\n outer loop\n  vertex " + x + " 0 0\n  vertex " + next +
            " 0 0\n  vertex " + x + " 1 0\n endloop\nendfacet\n";
  }
  return text + "endsolid many\n";
}

// What an import must leave when a call fails.
enum class Faces { none, some, all };

struct ReadFailure {
  const char* name;
  FileKind kind;
  Call call;
  int nth;
  Repeat repeat;
  Faces faces;
  bool message; // the read-error message, or no message at all
  bool layer = true;
};

class ReadFailures : public testing::TestWithParam<ReadFailure> {
protected:
  void TearDown() override { standin::sys::testing::clearFailures(); }
};

// The calls of an import, in order: the classification opens the file and
// reads its first piece; the reader opens it again (the ASCII reader then
// learns its size and seeks to its end and back) and reads piece by piece.
TEST_P(ReadFailures, KeepTheFacesReadBeforeAndSaySo) {
  const ReadFailure& failure = GetParam();
  TestFolder folder;
  writeFile(folder.file("model.stl"), manyFacets(failure.kind));
  ScriptedHost session({"", folder.file("model.stl").string()});
  standin::sys::testing::failCall(failure.call, failure.nth, std::errc::io_error, failure.repeat);
  importStlCommand();
  EXPECT_TRUE(standin::sys::testing::hasFailed(failure.call));

  // That one message, or none at all.
  EXPECT_EQ(session.host().commandLine().messageCount(), failure.message ? 1 : 0)
      << session.transcript();
  EXPECT_EQ(session.transcript().find(kCannotBeRead) != std::string::npos, failure.message);
  const std::vector<FaceContents> faces = modelSpaceFaces(session.database());
  switch (failure.faces) {
  case Faces::none: EXPECT_TRUE(faces.empty()); break;
  case Faces::some:
    EXPECT_GT(faces.size(), 0u);
    EXPECT_LT(faces.size(), static_cast<std::size_t>(kFacets));
    break;
  case Faces::all: EXPECT_EQ(faces.size(), static_cast<std::size_t>(kFacets)); break;
  }
  // The first facets of the file, in its order.
  for (std::size_t index = 0; index < faces.size(); ++index) {
    ASSERT_EQ(faces[index].corners[0].x, static_cast<double>(index)) << "face " << index;
  }
  EXPECT_EQ(layerNamed(session.database(), "stl_layer").has_value(), failure.layer);
  EXPECT_EQ(standin::openObjectCount(session.database()), 0u);
  EXPECT_EQ(session.host().zoomCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ReadFailures,
    testing::Values(
        // Lines lost to the error would decide nothing: no reader runs.
        ReadFailure{"AsciiClassification", FileKind::ascii, Call::read, 1, Repeat::once,
                    Faces::none, true, false},
        ReadFailure{"BinaryClassification", FileKind::binary, Call::read, 1, Repeat::once,
                    Faces::none, true, false},
        ReadFailure{"AsciiHeader", FileKind::ascii, Call::read, 2, Repeat::once, Faces::none, true},
        ReadFailure{"BinaryHeader", FileKind::binary, Call::read, 2, Repeat::once, Faces::none,
                    true},
        ReadFailure{"AsciiSecondPiece", FileKind::ascii, Call::read, 3, Repeat::once, Faces::some,
                    true},
        ReadFailure{"BinarySecondPiece", FileKind::binary, Call::read, 3, Repeat::once, Faces::some,
                    true},
        ReadFailure{"AsciiFromTheSecondPieceOn", FileKind::ascii, Call::read, 3, Repeat::fromThenOn,
                    Faces::some, true},
        ReadFailure{"BinaryFromTheSecondPieceOn", FileKind::binary, Call::read, 3,
                    Repeat::fromThenOn, Faces::some, true},
        ReadFailure{"AsciiThirdPiece", FileKind::ascii, Call::read, 4, Repeat::once, Faces::some,
                    true},
        // The ASCII reader's way back to the start of the file.
        ReadFailure{"AsciiRewind", FileKind::ascii, Call::seek, 2, Repeat::once, Faces::none, true},
        // The size is only the progress meter's: the import goes on without it.
        ReadFailure{"AsciiSize", FileKind::ascii, Call::size, 1, Repeat::once, Faces::all, false},
        ReadFailure{"AsciiSeekToTheEnd", FileKind::ascii, Call::seek, 1, Repeat::once, Faces::all,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

CString hostPath(const std::filesystem::path& path) {
  return CString(standin::toHostFileName(path.string()).c_str());
}

TEST(ReadFailures, AnErrorAfterTheLastRecordIsNeverMet) {
  // The binary reader reads exactly its records: the read that would find
  // the end of the file is never asked for.
  TestFolder folder;
  writeFile(folder.file("model.stl"),
            binaryStlBytes({.facets = {FacetCorners{0, 0, 0, 1, 0, 0, 0, 1, 0}}}));
  ScriptedHost session;
  // The whole file comes with the first read, its end with the second.
  standin::sys::testing::failCall(Call::read, 2, std::errc::io_error, Repeat::fromThenOn);
  readBinaryStl(hostPath(folder.file("model.stl")), LayerName(ACRX_T("mesh")));
  EXPECT_TRUE(standin::sys::testing::hasFailed(Call::read));
  standin::sys::testing::clearFailures();
  EXPECT_EQ(modelSpaceFaces(session.database()).size(), 1u);
  EXPECT_EQ(session.transcript(), "");
}

#ifndef _WIN32
// A file that a pipe took the place of after the dialog looked at it: each
// reader opens without waiting for a writer, sees a pipe and reads nothing.
TEST(ReadFailures, APipeInTheFilesPlaceIsNotOpened) {
  TestFolder folder;
  const std::filesystem::path pipe = folder.file("model.stl");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ScriptedHost session;
  const LayerName layer(ACRX_T("mesh"));
  readBinaryStl(hostPath(pipe), layer);
  EXPECT_EQ(session.transcript(), "\n the file cannot be opened!");
  readAsciiStl(hostPath(pipe), layer);
  EXPECT_EQ(session.transcript(), "\n the file cannot be opened!");
  EXPECT_TRUE(modelSpaceFaces(session.database()).empty());
}
#endif

} // namespace
