// The stlin command: its layer prompt, its file dialog, the faces it places
// and the layer it makes, run in process against the stand-in host, with the
// drawing inspected directly.
#include "import/ImportStlCommand.h"
#include "standin/sdk/AcDbInternals.h"
#include "support/DrawingContents.h"
#include "support/InjectedFaults.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

namespace {

// LayerPrompt looks for this at position 0 of the transcript, so the leading line feed, the
// wording and the trailing space have to stay exactly what the command prints.
const char kPrompt[] = "\nEnter the desired layname name Default <stl_layer)> ";

// Imports the file with the given replies and keeps what the host saw.
struct Import {
  // The replies are queued in the order the command asks for them: first the layer name, then the
  // file's path. An empty layerReply is Enter at the prompt. Nothing is imported until run(), so a
  // test can first put a layer into the drawing.
  explicit Import(const std::string& bytes, std::string layerReply = "") {
    writeFile(folder.file("model.stl"), bytes);
    session = std::make_unique<ScriptedHost>(
        std::vector<std::string>{layerReply, folder.file("model.stl").string()});
  }
  void run() { importStlCommand(); }

  // Declared before session, so it is built first and destroyed last, and the folder outlives the
  // host whose reply names a file in it.
  TestFolder folder;
  std::unique_ptr<ScriptedHost> session;
};

void expectCorners(const FaceContents& face, const FacetCorners& facet) {
  for (int corner = 0; corner < 4; ++corner) {
    // A face has four corners and a facet three points, so the last point is used twice: corners
    // 0, 1, 2 and 3 read from offsets 0, 3, 6 and 6.
    const int source = std::min(corner, 2) * 3;
    EXPECT_EQ(face.corners[corner].x, static_cast<double>(facet[source]));
    EXPECT_EQ(face.corners[corner].y, static_cast<double>(facet[source + 1]));
    EXPECT_EQ(face.corners[corner].z, static_cast<double>(facet[source + 2]));
    EXPECT_TRUE(face.visible[corner]);
  }
}

TEST(BinaryImport, EveryFacetBecomesAFaceInFileOrderOnANewRedLayer) {
  Import import(binaryStlBytes({.facets = kTwoBinaryFacets}), "Mesh_Layer");
  import.run();
  AcDbDatabase& database = import.session->database();

  const auto faces = modelSpaceFaces(database);
  ASSERT_EQ(faces.size(), 2u);
  for (std::size_t index = 0; index < faces.size(); ++index) {
    expectCorners(faces[index], kTwoBinaryFacets[index]);
    EXPECT_EQ(faces[index].layer, "Mesh_Layer");
  }
  // This is 0.1f widened to double. The double nearest 0.1 is a different number, so a coordinate
  // rebuilt from decimal text would fail here.
  EXPECT_EQ(faces[0].corners[0].x, 0.100000001490116119384765625);

  const auto layer = layerNamed(database, "Mesh_Layer");
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->name, "Mesh_Layer");
  EXPECT_EQ(layer->color.colorMethod(), AcCmEntityColor::kByColor);
  EXPECT_EQ(layer->color.red(), 255);
  EXPECT_EQ(layer->color.green(), 0);
  EXPECT_EQ(layer->color.blue(), 0);
  EXPECT_EQ(import.session->host().zoomCount(), 1);
  EXPECT_EQ(standin::openObjectCount(database), 0u);
}

TEST(BinaryImport, AnExistingLayerIsUsedUnchanged) {
  Import import(binaryStlBytes({.facets = kTwoBinaryFacets}), "walls");
  AcDbDatabase& database = import.session->database();
  {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(database.getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    // The reply is walls and the record WALLS: the lookup ignores case, and the faces carry the
    // existing record's spelling.
    record->setName(ACRX_T("WALLS"));
    AcCmColor green;
    green.setColorIndex(3);
    record->setColor(green);
    ASSERT_EQ(table->add(record), Acad::eOk);
    // Closed before the import starts: the command opens the layer table itself, and one still
    // open for write would refuse it.
    record->close();
    table->close();
  }
  import.run();

  const auto all = layers(database);
  // A new drawing already has one layer, at index 0, so two means that none was added beside
  // WALLS.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].name, "WALLS");
  EXPECT_EQ(all[1].color.colorMethod(), AcCmEntityColor::kByACI);
  EXPECT_EQ(all[1].color.colorIndex(), 3);
  const auto faces = modelSpaceFaces(database);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].layer, "WALLS");
}

TEST(BinaryImport, ASecondImportFindsTheLayerItCreated) {
  TestFolder folder;
  writeFile(folder.file("a.stl"), binaryStlBytes({.facets = kTwoBinaryFacets}));
  const std::string path = folder.file("a.stl").string();
  // Two rounds of replies, both with Enter for the layer, so the second import meets the stl_layer
  // that the first one made. The faces add up to 2 + 2.
  ScriptedHost session({"", path, "", path});
  importStlCommand();
  importStlCommand();
  EXPECT_EQ(layers(session.database()).size(), 2u);
  EXPECT_EQ(modelSpaceFaces(session.database()).size(), 4u);
}

struct PromptReply {
  const char* name;
  std::string reply;
  std::string layer;
};

class LayerPrompt : public testing::TestWithParam<PromptReply> {};

TEST_P(LayerPrompt, GivesTheLayer) {
  Import import(binaryStlBytes({.facets = kTwoBinaryFacets}), GetParam().reply);
  import.run();
  const auto faces = modelSpaceFaces(import.session->database());
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].layer, GetParam().layer);
  EXPECT_EQ(import.session->transcript().find(kPrompt), 0u);
}

// An empty reply, a cancel and a name of 300 characters all fall back to stl_layer. A space ends
// the reply, and %s%x has to arrive as typed, not be taken as a format.
INSTANTIATE_TEST_SUITE_P(Replies, LayerPrompt,
                         testing::Values(PromptReply{"Enter", "", "stl_layer"},
                                         PromptReply{"Esc", "\x1b", "stl_layer"},
                                         PromptReply{"CancelWord", "*Cancel*", "stl_layer"},
                                         PromptReply{"MixedCase", "MyMesh", "MyMesh"},
                                         PromptReply{"SpaceEndsTheReply", "front part", "front"},
                                         PromptReply{"TooLong", std::string(300, 'x'), "stl_layer"},
                                         PromptReply{"FormatCharacters", "%s%x", "%s%x"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryImport, ACancelledDialogLeavesTheDrawingUntouched) {
  for (const std::string answer : {"", "\x1b", "*Cancel*"}) {
    // Each answer gets its own host and drawing. The layer name is already given when the dialog
    // is cancelled, yet layer1 must not exist: the layer is made only once there is a file.
    ScriptedHost session({"layer1", answer});
    importStlCommand();
    EXPECT_EQ(layers(session.database()).size(), 1u) << "answer " << answer;
    EXPECT_TRUE(modelSpaceFaces(session.database()).empty());
    EXPECT_EQ(session.host().zoomCount(), 0);
    EXPECT_EQ(session.transcript().find("zoom"), std::string::npos);
  }
}

// A prompt cancelled below the command line, as the SDK hands a cancel to
// the command; the host's input holds the replies of the other prompts.
struct CancelledPrompt {
  const char* name;
  int prompt; // 1: the layer prompt, 2: the file dialog
  // Whether the queued reply is the file's path or a layer name. The cancelled prompt takes
  // nothing from the queue, so only the other prompt's reply is there.
  bool fileGiven;
  std::size_t faces;
  int zooms;
};

class CancelledPrompts : public testing::TestWithParam<CancelledPrompt> {};

TEST_P(CancelledPrompts, EndAsTheCommandsCancelsDo) {
  TestFolder folder;
  writeFile(folder.file("model.stl"), binaryStlBytes({.facets = kTwoBinaryFacets}));
  ScriptedHost session(GetParam().fileGiven
                           ? std::vector<std::string>{folder.file("model.stl").string()}
                           : std::vector<std::string>{"parts"});
  InjectedFaults faults;
  faults.cancelPrompt(GetParam().prompt);
  importStlCommand();
  // A cancelled layer prompt doesn't end the command, so the file dialog still comes and both
  // prompts are counted in either case.
  EXPECT_EQ(faults.prompts(), 2);
  const auto faces = modelSpaceFaces(session.database());
  ASSERT_EQ(faces.size(), GetParam().faces);
  for (const auto& face : faces) EXPECT_EQ(face.layer, "stl_layer");
  EXPECT_EQ(layers(session.database()).size(), GetParam().faces > 0 ? 2u : 1u);
  EXPECT_EQ(session.host().zoomCount(), GetParam().zooms);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, CancelledPrompts,
    testing::Values(CancelledPrompt{"LayerPromptKeepsTheDefault", 1, true, 2, 1},
                    CancelledPrompt{"FileDialogLeavesTheDrawingUntouched", 2, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
