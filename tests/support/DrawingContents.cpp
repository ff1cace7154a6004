// Reading a drawing's layers and faces back for tests.
#include "DrawingContents.h"

#include "standin/host/HostText.h"
#include "standin/sdk/AcDbInternals.h"

#include <cctype>

namespace {
// Gives an empty string when the id's object does not cast to a layer record, so a face with such
// a layer is still listed.
std::string layerName(AcDbObjectId layerId) {
  auto* record = AcDbLayerTableRecord::cast(standin::objectOf(layerId));
  return record ? standin::toTerminalText(record->name()) : std::string();
}

std::string folded(std::string text) {
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 127 can be where char is signed.
  for (char& each : text) each = static_cast<char>(std::tolower(static_cast<unsigned char>(each)));
  return text;
}
} // namespace

std::vector<FaceContents> modelSpaceFaces(AcDbDatabase& database) {
  std::vector<FaceContents> faces;
  auto* modelSpace = AcDbBlockTableRecord::cast(standin::objectOf(database.modelSpaceId()));
  for (AcDbObjectId id : modelSpace->entityIds()) {
    const standin::FaceOf read(id);
    const AcDbFace* face = read.get();
    // An id that yields no face is left out, so positions can shift: if the second of three ids is
    // skipped, the third lands at index 1.
    if (!face) continue;
    FaceContents contents;
    for (Adesk::UInt16 index = 0; index < 4; ++index) {
      face->getVertexAt(index, contents.corners[index]);
      // The call fills an Adesk::Boolean, whereas FaceContents keeps bool.
      Adesk::Boolean visible = false;
      face->isEdgeVisibleAt(index, visible);
      contents.visible[index] = visible;
    }
    contents.layer = layerName(face->layerId());
    faces.push_back(contents);
  }
  return faces;
}

std::vector<LayerContents> layers(AcDbDatabase& database) {
  std::vector<LayerContents> all;
  auto* table = AcDbLayerTable::cast(standin::objectOf(database.layerTableId()));
  for (AcDbObjectId id : table->recordIds()) {
    auto* record = AcDbLayerTableRecord::cast(standin::objectOf(id));
    all.push_back({standin::toTerminalText(record->name()), record->color()});
  }
  return all;
}

std::optional<LayerContents> layerNamed(AcDbDatabase& database, const std::string& name) {
  for (const LayerContents& each : layers(database)) {
    // Both names are folded, so "WALLS" finds "Walls"; the first match in table order wins and
    // keeps its own spelling.
    if (folded(each.name) == folded(name)) return each;
  }
  return std::nullopt;
}
