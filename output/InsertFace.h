// Adds one triangle to model space as a 3D face on a layer.
#pragma once

#include "seam/LayerName.h"

// What became of one face.
enum class FacePlacement {
  onItsLayer,
  // The host refused the layer: the face is in model space all the same, on
  // the layer the host gave it.
  offItsLayer,
  // The host refused the face, with a message printed.
  refused,
};

FacePlacement insertFace(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                         const LayerName& name);
