// Adds one triangle to model space as a 3D face on a layer.
#pragma once

#include "frame/LayerName.h"

// False, with a message printed, when the host refused the face.
bool insertFace(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                const LayerName& name);
