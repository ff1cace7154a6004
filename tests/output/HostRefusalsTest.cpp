// Every step of the import that the host can refuse, for both readers: the
// one message, the faces and layer that stay, and nothing left open or alive.
#include "import/ImportStlCommand.h"
#include "standin/sdk/AcDbInternals.h"
#include "standin/sdk/AcDbTestHooks.h"
#include "support/DrawingContents.h"
#include "support/HeldOpen.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>

namespace {

using standin::RefusableCall;

// The calls of one kind that the database refuses: after `passing` calls,
// `count` of them.
struct Hook {
  // The kind of database call to refuse; calls of other kinds go through and do not use up
  // `passing`.
  RefusableCall call;
  Acad::ErrorStatus status;
  // With `open` the count picks the object: the import opens the layer table first, then the block
  // table, then model space, so 0, 1 and 2 refuse these in turn.
  int passing = 0;
  // One refusal by default. The cases that give 1000 only need more than the two faces of the
  // file, so that both are refused.
  int count = 1;
};

// One case. The obstacle is an object already held open, a hook that refuses a call, or the layer
// name itself; the last three fields say what must be seen afterwards.
struct Refusal {
  const char* name;
  // An empty reply makes the import use "stl_layer", as the expected messages show.
  std::string layerReply;
  // An object held open for write, as another command might have left it.
  AcDbObject* (*holdOpen)(AcDbDatabase&);
  std::optional<Hook> hook;
  // Compared literally, with its line break and leading space. A name such as "%s%n" must come
  // back unchanged, which fails if the name is ever used as a format.
  std::string message;
  // True when the refusal comes after the layer was added: the layer then stays, even if no face
  // follows.
  bool layerCreated;
  // The layers of the faces in model space, in file order.
  std::vector<std::string> faceLayers;
};

// For cases that hold nothing. The test calls `holdOpen` in every case, so the field needs a
// function and not a null pointer.
AcDbObject* nothing(AcDbDatabase&) { return nullptr; }

// Keeps order and duplicates, so one comparison checks the number of faces, their order and their
// layers.
std::vector<std::string> layersOf(const std::vector<FaceContents>& faces) {
  std::vector<std::string> names;
  for (const FaceContents& face : faces) names.push_back(face.layer);
  return names;
}

class HostRefusals : public testing::TestWithParam<std::tuple<Refusal, FileKind>> {};

TEST_P(HostRefusals, PrintOneMessageAndLeaveTheDrawingWhole) {
  const auto& [refusal, kind] = GetParam();
  TestFolder folder;
  writeFile(folder.file("model.stl"), twoFacetFile(kind));
  // Taken before the session exists and compared after it is gone, so that the drawing's own
  // objects do not count as left over.
  const std::size_t aliveBefore = standin::liveObjectCount();
  {
    // The replies in the order the import asks: the layer name, then the file.
    ScriptedHost session({refusal.layerReply, folder.file("model.stl").string()});
    AcDbDatabase& database = session.database();
    {
      // Held only within this inner block. It must be released before the checks, or the test's
      // own object would count as open.
      const HeldOpen held(refusal.holdOpen(database));
      std::optional<standin::RefusedCalls> refused;
      if (refusal.hook) {
        refused.emplace(refusal.hook->call, refusal.hook->status, refusal.hook->passing,
                        refusal.hook->count);
      }
      importStlCommand();
    }

    const std::string transcript = session.transcript();
    const std::size_t first = transcript.find(refusal.message);
    // Must stop the test here: with nothing found, `first + 1` would wrap round to 0 and the next
    // check would pass without meaning.
    ASSERT_NE(first, std::string::npos) << transcript;
    EXPECT_EQ(transcript.find(refusal.message, first + 1), std::string::npos) << transcript;
    EXPECT_EQ(layersOf(modelSpaceFaces(database)), refusal.faceLayers);
    // A new drawing has one layer already, so 2 means that the import's layer was added.
    EXPECT_EQ(layers(database).size(), refusal.layerCreated ? 2u : 1u);
    EXPECT_EQ(standin::openObjectCount(database), 0u);
    // One zoom is expected in every case, also when no face was added.
    EXPECT_EQ(session.host().zoomCount(), 1);
  }
  // A record or face that the host did not take was deleted.
  EXPECT_EQ(standin::liveObjectCount(), aliveBefore);
}

const std::string kLayer = "stl_layer";

// The cases follow the order of the import. A refused append ends it: refusing only the first
// still leaves no face, though the second would have passed. A refused layer assignment does not:
// the face stays on layer "0" and is counted, so refusing the second gives "1 faces" and the
// layers "stl_layer", "0".
INSTANTIATE_TEST_SUITE_P(
    Refusals, HostRefusals,
    testing::Combine(
        testing::Values(
            Refusal{"LayerTableHeldOpen", "", openLayerTableForWrite, {},
                    "\n the layer table cannot be opened!", false, {}},
            Refusal{"LayerTableOpenRefused", "", nothing, Hook{RefusableCall::open, Acad::eWasOpenForWrite},
                    "\n the layer table cannot be opened!", false, {}},
            Refusal{"InvalidLayerName", "a<b", nothing, {}, "\n the layer name \"a<b\" is not valid!",
                    false, {}},
            Refusal{"LayerNameWithFormat", "%s%n=", nothing, {},
                    "\n the layer name \"%s%n=\" is not valid!", false, {}},
            Refusal{"LayerAddRefused", "", nothing, Hook{RefusableCall::add, Acad::eDuplicateRecordName},
                    "\n the layer \"stl_layer\" cannot be added!", false, {}},
            Refusal{"LayerAddRefusedWithFormat", "%s%n", nothing,
                    Hook{RefusableCall::add, Acad::eDuplicateRecordName},
                    "\n the layer \"%s%n\" cannot be added!", false, {}},
            Refusal{"BlockTableHeldOpen", "", openBlockTableForWrite, {},
                    "\n the block table cannot be opened!", true, {}},
            Refusal{"BlockTableOpenRefused", "", nothing,
                    Hook{RefusableCall::open, Acad::eWasOpenForWrite, 1},
                    "\n the block table cannot be opened!", true, {}},
            Refusal{"ModelSpaceHeldOpen", "", openModelSpaceForWrite, {},
                    "\n the model space cannot be opened!", true, {}},
            Refusal{"ModelSpaceOpenRefused", "", nothing,
                    Hook{RefusableCall::open, Acad::eWasOpenForRead, 2},
                    "\n the model space cannot be opened!", true, {}},
            Refusal{"FaceAppendRefused", "", nothing,
                    Hook{RefusableCall::appendAcDbEntity, Acad::eInvalidInput},
                    "\n the face cannot be added to the model space!", true, {}},
            Refusal{"SecondFaceAppendRefused", "", nothing,
                    Hook{RefusableCall::appendAcDbEntity, Acad::eInvalidInput, 1},
                    "\n the face cannot be added to the model space!", true, {kLayer}},
            Refusal{"EveryLayerAssignmentRefused", "", nothing,
                    Hook{RefusableCall::setLayer, Acad::eKeyNotFound, 0, 1000},
                    "\n 2 faces could not be put on the layer \"stl_layer\"!", true, {"0", "0"}},
            Refusal{"SecondLayerAssignmentRefused", "", nothing,
                    Hook{RefusableCall::setLayer, Acad::eKeyNotFound, 1},
                    "\n 1 faces could not be put on the layer \"stl_layer\"!", true, {kLayer, "0"}},
            Refusal{"LayerAssignmentRefusedWithFormat", "%s%n", nothing,
                    Hook{RefusableCall::setLayer, Acad::eKeyNotFound, 0, 1000},
                    "\n 2 faces could not be put on the layer \"%s%n\"!", true, {"0", "0"}}),
        testing::Values(FileKind::binary, FileKind::ascii)),
    [](const auto& info) {
      // GoogleTest needs unique names of letters, digits and underscores, hence the suffix for the
      // reader, as in "FaceAppendRefusedAscii".
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == FileKind::binary ? "Binary" : "Ascii");
    });

// Running out of memory where the import holds an object (made, or opened)
// ends the command with the exception; the product gives everything back on
// the way out, before any host cleans up after it.
struct OutOfMemory {
  const char* name;
  RefusableCall call;
  int passing; // the calls of the kind before it that pass
};

class OutOfMemoryEnds : public testing::TestWithParam<std::tuple<OutOfMemory, FileKind>> {};

TEST_P(OutOfMemoryEnds, LeaveNothingOpenOrAlive) {
  const auto& [ending, kind] = GetParam();
  TestFolder folder;
  writeFile(folder.file("model.stl"), twoFacetFile(kind));
  const std::size_t aliveBefore = standin::liveObjectCount();
  {
    ScriptedHost session({"", folder.file("model.stl").string()});
    {
      // Given an exception in place of a status, the refused call throws. The object lives in its
      // own block so that its count can be read after the import and the hook is gone before the
      // drawing is checked.
      const standin::RefusedCalls refused(ending.call, std::bad_alloc(), ending.passing);
      // The command is called directly, not through the host's command line, so the exception
      // arrives here and no host cleanup can hide an object left open.
      EXPECT_THROW(importStlCommand(), std::bad_alloc);
      // Shows that the planned call was reached and that the exception did not come from some
      // other allocation.
      EXPECT_EQ(refused.refusedCount(), 1);
    }
    EXPECT_EQ(standin::openObjectCount(session.database()), 0u);
  }
  EXPECT_EQ(standin::liveObjectCount(), aliveBefore);
}

// `passing` picks the point: the first `allocate` is the layer record and the second the first
// face; the third `open` is model space, met while the block table is still open.
INSTANTIATE_TEST_SUITE_P(
    Points, OutOfMemoryEnds,
    testing::Combine(
        testing::Values(
            OutOfMemory{"LayerRecordMadeWithTheTableOpen", RefusableCall::allocate, 0},
            OutOfMemory{"LayerRecordAddedWithTheTableOpen", RefusableCall::add, 0},
            OutOfMemory{"FaceMade", RefusableCall::allocate, 1},
            OutOfMemory{"FaceGivenItsLayer", RefusableCall::setLayer, 0},
            OutOfMemory{"ModelSpaceOpenedWithTheBlockTableOpen", RefusableCall::open, 2},
            OutOfMemory{"FaceAppendedWithModelSpaceOpen", RefusableCall::appendAcDbEntity, 0},
            OutOfMemory{"SecondFaceAppended", RefusableCall::appendAcDbEntity, 1}),
        testing::Values(FileKind::binary, FileKind::ascii)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == FileKind::binary ? "Binary" : "Ascii");
    });

} // namespace
