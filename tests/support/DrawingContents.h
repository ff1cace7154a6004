// What a test reads back from a drawing: its layers and model-space faces.
#pragma once

#include "seam/HostSdk.h"

#include <optional>
#include <string>
#include <vector>

struct FaceContents {
  AcGePoint3d corners[4];
  bool visible[4];
  std::string layer; // as terminal text
};

struct LayerContents {
  std::string name; // as terminal text
  AcCmColor color;
};

std::vector<FaceContents> modelSpaceFaces(AcDbDatabase& database);
std::vector<LayerContents> layers(AcDbDatabase& database);
std::optional<LayerContents> layerNamed(AcDbDatabase& database, const std::string& name);
