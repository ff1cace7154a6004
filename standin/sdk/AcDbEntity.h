// The host's entities: the extents box their geometry spans, and the 3D face.
#pragma once

#include "AcDbObject.h"
#include "AcGe.h"

#include <algorithm>

class AcDbExtents {
public:
  // An empty box, as in a new drawing: its minimum lies above its maximum.
  AcDbExtents() : min_(1e20, 1e20, 1e20), max_(-1e20, -1e20, -1e20) {}
  void addPoint(const AcGePoint3d& point) {
    // The empty box's placeholders are no bounds: the first point is the box.
    if (isEmpty()) {
      min_ = max_ = point;
      return;
    }
    growTo(point);
  }
  void addExt(const AcDbExtents& other);
  bool isEmpty() const { return min_.x > max_.x; }
  const AcGePoint3d& minPoint() const { return min_; }
  const AcGePoint3d& maxPoint() const { return max_; }

private:
  friend class AcDbFace;
  // addPoint on a box that is not empty, which no point makes empty again.
  void growTo(const AcGePoint3d& point) {
    min_.set(std::min(min_.x, point.x), std::min(min_.y, point.y), std::min(min_.z, point.z));
    max_.set(std::max(max_.x, point.x), std::max(max_.y, point.y), std::max(max_.z, point.z));
  }
  AcGePoint3d min_;
  AcGePoint3d max_;
};

class AcDbEntity : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);
  AcDbObjectId layerId() const { return layer_; }
#if STANDIN_RELEASE >= 17
  virtual Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                                     bool allowHiddenLayer = false);
#else
  virtual Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true);
#endif
  virtual Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true);
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const = 0;

protected:
  AcDbEntity() = default;

private:
  friend class AcDbBlockTableRecord;
  friend class AcDbDatabase;
  AcDbObjectId layer_;
};

class AcDbFace : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbFace);
  AcDbFace();
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
           Adesk::Boolean e0vis = Adesk::kTrue, Adesk::Boolean e1vis = Adesk::kTrue,
           Adesk::Boolean e2vis = Adesk::kTrue, Adesk::Boolean e3vis = Adesk::kTrue);
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
           const AcGePoint3d& pt3, Adesk::Boolean e0vis = Adesk::kTrue,
           Adesk::Boolean e1vis = Adesk::kTrue, Adesk::Boolean e2vis = Adesk::kTrue,
           Adesk::Boolean e3vis = Adesk::kTrue);

  Acad::ErrorStatus getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point);
  Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 index);
  Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 index);
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  ~AcDbFace() override;

private:
  friend class AcDbDatabase;
  static constexpr Adesk::UInt8 kAllEdgesVisible = 0x0F;
  // Set when the fourth corner is not the third, which is rare: it is then
  // kept outside the face, which holds three corners.
  static constexpr Adesk::UInt8 kOwnFourthCorner = 0x10;
  const AcGePoint3d& fourthCorner() const;
  void setFourthCorner(const AcGePoint3d& point);

  Adesk::UInt8 flags_ = kAllEdgesVisible; // bit i: edge i is visible
  AcGePoint3d corners_[3];
};
