// The 3D face: four corners and the visibility of its four edges.
#include "AcDb.h"
#include "AcRxDefineMembers.h"

ACRX_DEFINE_MEMBERS(AcDbFace, AcDbEntity)

AcDbFace::AcDbFace() = default;

// A three-cornered face repeats its third corner as the fourth.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis,
                   Adesk::Boolean e3vis)
    : AcDbFace(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, e3vis) {}

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   const AcGePoint3d& pt3, Adesk::Boolean e0vis, Adesk::Boolean e1vis,
                   Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : vertices_{pt0, pt1, pt2, pt3}, visible_{e0vis, e1vis, e2vis, e3vis} {}

namespace {
constexpr Adesk::UInt16 kCorners = 4;
}

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  if (index >= kCorners) return Acad::eInvalidInput;
  point = vertices_[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= kCorners) return Acad::eInvalidInput;
  vertices_[index] = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const {
  if (index >= kCorners) return Acad::eInvalidInput;
  visible = visible_[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= kCorners) return Acad::eInvalidInput;
  visible_[index] = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= kCorners) return Acad::eInvalidInput;
  visible_[index] = false;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getGeomExtents(AcDbExtents& extents) const {
  for (const AcGePoint3d& corner : vertices_) extents.addPoint(corner);
  return Acad::eOk;
}
