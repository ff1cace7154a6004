// Imports whose file fails to read part way, or is no file at all when it is
// opened: the one message, the faces read before it kept, and no wait.
#include "import/ImportStlCommand.h"
#include "import/ReadAsciiStl.h"
#include "import/ReadBinaryStl.h"
#include "standin/host/CommandLine.h"
#include "standin/host/HostText.h"
#include "standin/sdk/AcDbInternals.h"
#include "standin/win/PlatformTestHooks.h"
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
const std::string kCannotBeOpened = "\n the file cannot be opened!";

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
  std::string message; // the one message, or none at all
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

  EXPECT_EQ(session.host().commandLine().messageCount(), failure.message.empty() ? 0 : 1)
      << session.transcript();
  if (!failure.message.empty()) {
    EXPECT_NE(session.transcript().find(failure.message), std::string::npos)
        << session.transcript();
  }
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
  EXPECT_TRUE(layerNamed(session.database(), "stl_layer"));
  EXPECT_EQ(standin::openObjectCount(session.database()), 0u);
  EXPECT_EQ(session.host().zoomCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ReadFailures,
    testing::Values(
        // The other opens of the file succeed: no face may come from reading
        // it as the other kind.
        ReadFailure{"AsciiClassificationOpen", FileKind::ascii, Call::open, 1, Repeat::once,
                    Faces::none, kCannotBeOpened},
        ReadFailure{"BinaryClassificationOpen", FileKind::binary, Call::open, 1, Repeat::once,
                    Faces::none, kCannotBeOpened},
        ReadFailure{"AsciiReaderOpen", FileKind::ascii, Call::open, 2, Repeat::once, Faces::none,
                    kCannotBeOpened},
        ReadFailure{"BinaryReaderOpen", FileKind::binary, Call::open, 2, Repeat::once, Faces::none,
                    kCannotBeOpened},
        // Lines lost to the error would decide nothing: no reader runs.
        ReadFailure{"AsciiClassification", FileKind::ascii, Call::read, 1, Repeat::once,
                    Faces::none, kCannotBeRead},
        ReadFailure{"BinaryClassification", FileKind::binary, Call::read, 1, Repeat::once,
                    Faces::none, kCannotBeRead},
        ReadFailure{"AsciiHeader", FileKind::ascii, Call::read, 2, Repeat::once, Faces::none,
                    kCannotBeRead},
        ReadFailure{"BinaryHeader", FileKind::binary, Call::read, 2, Repeat::once, Faces::none,
                    kCannotBeRead},
        ReadFailure{"AsciiSecondPiece", FileKind::ascii, Call::read, 3, Repeat::once, Faces::some,
                    kCannotBeRead},
        ReadFailure{"BinarySecondPiece", FileKind::binary, Call::read, 3, Repeat::once, Faces::some,
                    kCannotBeRead},
        ReadFailure{"AsciiFromTheSecondPieceOn", FileKind::ascii, Call::read, 3, Repeat::fromThenOn,
                    Faces::some, kCannotBeRead},
        ReadFailure{"BinaryFromTheSecondPieceOn", FileKind::binary, Call::read, 3,
                    Repeat::fromThenOn, Faces::some, kCannotBeRead},
        ReadFailure{"AsciiThirdPiece", FileKind::ascii, Call::read, 4, Repeat::once, Faces::some,
                    kCannotBeRead},
        // The ASCII reader's way back to the start of the file.
        ReadFailure{"AsciiRewind", FileKind::ascii, Call::seek, 2, Repeat::once, Faces::none,
                    kCannotBeRead},
        // The size is only the progress meter's: the import goes on without it.
        ReadFailure{"AsciiSize", FileKind::ascii, Call::size, 1, Repeat::once, Faces::all, ""},
        ReadFailure{"AsciiSeekToTheEnd", FileKind::ascii, Call::seek, 1, Repeat::once, Faces::all,
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

CString hostPath(const std::filesystem::path& path) {
  return CString(standin::toHostFileName(path.string()).c_str());
}

enum class Reader { binary, ascii };

void read(Reader reader, const std::filesystem::path& path) {
  (reader == Reader::binary ? readBinaryStl : readAsciiStl)(hostPath(path),
                                                            LayerName(ACRX_T("mesh")));
}

// A read that fails after the one that brought the whole file.
struct ErrorAfterTheData {
  const char* name;
  Reader reader;
  std::string file;
  std::size_t faces;
  std::string transcript;
};

class ErrorsAfterTheData : public testing::TestWithParam<ErrorAfterTheData> {
protected:
  void TearDown() override { standin::sys::testing::clearFailures(); }
};

TEST_P(ErrorsAfterTheData, AreSaidWhenTheReaderNeedsWhatTheyHide) {
  TestFolder folder;
  writeFile(folder.file("model.stl"), GetParam().file);
  ScriptedHost session;
  standin::sys::testing::failCall(Call::read, 2, std::errc::io_error, Repeat::fromThenOn);
  read(GetParam().reader, folder.file("model.stl"));
  EXPECT_TRUE(standin::sys::testing::hasFailed(Call::read));
  EXPECT_EQ(modelSpaceFaces(session.database()).size(), GetParam().faces);
  EXPECT_EQ(session.transcript(), GetParam().transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ErrorsAfterTheData,
    testing::Values(
        // The binary reader reads exactly its records: what follows the
        // last one is never asked for.
        ErrorAfterTheData{"BinaryAfterTheLastRecord", Reader::binary,
                          binaryStlBytes({.facets = {FacetCorners{0, 0, 0, 1, 0, 0, 0, 1, 0}}}), 1,
                          ""},
        // The ASCII reader reads on after its end-solid line to learn whether
        // more than white space follows: an error there leaves that unknown.
        ErrorAfterTheData{"AsciiAfterTheEndSolidLine", Reader::ascii, twoFacetFile(FileKind::ascii),
                          2, kCannotBeRead}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is gone, a folder, or a pipe that took the file's place after
// the dialog looked at it (opened without waiting for a writer): each reader
// says so, and the layer is made all the same.

const char* const kUnopenedFiles[] = {"Missing", "Folder",
#ifndef _WIN32
                                      "Pipe"
#endif
};

class UnopenedFiles : public testing::TestWithParam<std::tuple<Reader, const char*>> {};

TEST_P(UnopenedFiles, AreReportedByEitherReader) {
  const auto& [reader, kind] = GetParam();
  TestFolder folder;
  std::filesystem::path path = folder.file("model.stl");
  if (std::string(kind) == "Folder") {
    path = folder.path();
  }
#ifndef _WIN32
  if (std::string(kind) == "Pipe") {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  }
#endif
  ScriptedHost session;
  read(reader, path);
  EXPECT_EQ(session.transcript(), kCannotBeOpened);
  EXPECT_TRUE(modelSpaceFaces(session.database()).empty());
  EXPECT_TRUE(layerNamed(session.database(), "mesh"));
}

INSTANTIATE_TEST_SUITE_P(Files, UnopenedFiles,
                         testing::Combine(testing::Values(Reader::binary, Reader::ascii),
                                          testing::ValuesIn(kUnopenedFiles)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Reader::binary ? "Binary"
                                                                                        : "Ascii") +
                                  std::get<1>(info.param);
                         });

} // namespace
