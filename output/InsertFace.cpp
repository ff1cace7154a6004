// Adds one triangle as a 3D face on the target layer.
#include "InsertFace.h"

#include "AppendToModelSpace.h"

bool insertFace(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                const LayerName& name) {
  AcDbFace* face = new AcDbFace(p1, p2, p3, 1, 1, 1, 1);
#ifdef FACETRA2007
  const Acad::ErrorStatus layered = face->setLayer(name.kwszPtr(), 1, 0);
#else
  const Acad::ErrorStatus layered = face->setLayer(name.c_str(), 1);
#endif
  // A face on another layer than the one asked for would be a wrong drawing.
  if (layered != Acad::eOk) {
    acutPrintf(ACRX_T("\n the face cannot be put on its layer!"));
    delete face;
    return false;
  }
  return !appendToModelSpace(face).isNull();
}
