// The 3D face: four corners and the visibility of its four edges.
#include "AcDb.h"
#include "AcRxDefineMembers.h"

#include <cstring>
#include <unordered_map>

ACRX_DEFINE_MEMBERS(AcDbFace, AcDbEntity)

namespace {

constexpr Adesk::UInt16 kCorners = 4;

// The fourth corners of the faces that have one of their own. Faces are made
// and changed on the host's command thread only.
std::unordered_map<const AcDbFace*, AcGePoint3d>& ownFourthCorners() {
  static auto* const corners = new std::unordered_map<const AcDbFace*, AcGePoint3d>;
  return *corners;
}

// The same bits: a corner of -0.0 or a NaN is kept as it was given.
bool isSamePoint(const AcGePoint3d& a, const AcGePoint3d& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

AcDbFace::AcDbFace() { fileable_ = true; }

// A three-cornered face repeats its third corner as the fourth.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis,
                   Adesk::Boolean e3vis)
    : flags_(static_cast<Adesk::UInt8>(e0vis | e1vis << 1 | e2vis << 2 | e3vis << 3)),
      corners_{pt0, pt1, pt2} {
  fileable_ = true;
}

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   const AcGePoint3d& pt3, Adesk::Boolean e0vis, Adesk::Boolean e1vis,
                   Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : AcDbFace(pt0, pt1, pt2, e0vis, e1vis, e2vis, e3vis) {
  setFourthCorner(pt3);
}

AcDbFace::~AcDbFace() {
  if (flags_ & kOwnFourthCorner) ownFourthCorners().erase(this);
}

const AcGePoint3d& AcDbFace::fourthCorner() const {
  return (flags_ & kOwnFourthCorner) ? ownFourthCorners().at(this) : corners_[2];
}

void AcDbFace::setFourthCorner(const AcGePoint3d& point) {
  if (flags_ & kOwnFourthCorner) {
    ownFourthCorners().at(this) = point;
  } else if (!isSamePoint(point, corners_[2])) {
    ownFourthCorners().emplace(this, point);
    flags_ |= kOwnFourthCorner;
  }
}

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  if (index >= kCorners) return Acad::eInvalidInput;
  point = index < 3 ? corners_[index] : fourthCorner();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= kCorners) return Acad::eInvalidInput;
  if (index == 3) {
    setFourthCorner(point);
    return Acad::eOk;
  }
  // The fourth corner keeps its place when the third one moves.
  if (index == 2) setFourthCorner(corners_[2]);
  corners_[index] = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const {
  if (index >= kCorners) return Acad::eInvalidInput;
  visible = (flags_ >> index) & 1;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= kCorners) return Acad::eInvalidInput;
  flags_ |= static_cast<Adesk::UInt8>(1u << index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= kCorners) return Acad::eInvalidInput;
  flags_ &= static_cast<Adesk::UInt8>(~(1u << index));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getGeomExtents(AcDbExtents& extents) const {
  // Grown in a copy that stays in registers: each corner then waits on the
  // last one's comparisons only, not on a store and a load of the box. A
  // box that holds a point is never empty again, so only the first corner
  // asks.
  AcDbExtents box = extents;
  box.addPoint(corners_[0]);
  box.growTo(corners_[1]);
  box.growTo(corners_[2]);
  if (flags_ & kOwnFourthCorner) box.addPoint(fourthCorner());
  extents = box;
  return Acad::eOk;
}
