// Adds one triangle as a 3D face on the target layer.
#include "InsertFace.h"

#include "AppendToModelSpace.h"
#include "HeldObject.h"

FacePlacement insertFace(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                         const LayerName& name) {
  HeldObject<AcDbFace> face(new AcDbFace(p1, p2, p3, 1, 1, 1, 1));
  // Release 17 takes a third argument, 0 by default: no hidden layer.
  const Acad::ErrorStatus layered = face->setLayer(hostLayerName(name), 1);
  // A face the host keeps off the layer is still part of the model: losing it
  // would be worse than a face on another layer, which the reader reports.
  if (appendToModelSpace(face.release()).isNull()) return FacePlacement::refused;
  return layered == Acad::eOk ? FacePlacement::onItsLayer : FacePlacement::offItsLayer;
}
