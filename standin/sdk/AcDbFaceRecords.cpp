// Closed faces kept as records: filing a face its last opener closed, making
// it an object again when it is opened, and reading it where it is.
#include "AcDb.h"
#include "AcDbInternals.h"
#include "HugePageSlab.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// The corners as singles hold them: those of a binary STL file always are.
bool singlesHold(const AcGePoint3d (&corners)[3]) {
  for (const AcGePoint3d& corner : corners) {
    for (const double coordinate : {corner.x, corner.y, corner.z}) {
      // Beyond the singles' range the conversion would be undefined.
      if (!(std::fabs(coordinate) <= std::numeric_limits<float>::max())) return false;
      const double back = static_cast<float>(coordinate);
      if (std::memcmp(&back, &coordinate, sizeof back) != 0) return false;
    }
  }
  return true;
}

template <class Record>
void fill(Record& record, const AcGePoint3d (&corners)[3]) {
  using Coordinate = std::remove_reference_t<decltype(record.corners[0])>;
  for (int corner = 0; corner < 3; ++corner) {
    record.corners[3 * corner] = static_cast<Coordinate>(corners[corner].x);
    record.corners[3 * corner + 1] = static_cast<Coordinate>(corners[corner].y);
    record.corners[3 * corner + 2] = static_cast<Coordinate>(corners[corner].z);
  }
}

template <class Record>
void cornersOf(const Record& record, AcGePoint3d (&corners)[3]) {
  for (int corner = 0; corner < 3; ++corner) {
    corners[corner].set(record.corners[3 * corner], record.corners[3 * corner + 1],
                        record.corners[3 * corner + 2]);
  }
}

} // namespace

template <class Record>
standin::RecordSlabs<Record>::~RecordSlabs() {
  for (Record* slab : slabs_) standin::releaseSlab(slab);
}

template <class Record>
Record& standin::RecordSlabs<Record>::add() {
  constexpr std::size_t kRecordsPerSlab = kSlabBytes / sizeof(Record);
  if (slabs_.empty() || usedOfLast_ == kRecordsPerSlab) {
    slabs_.push_back(static_cast<Record*>(allocateSlab()));
    usedOfLast_ = 0;
  }
  return slabs_.back()[usedOfLast_++];
}

template class standin::RecordSlabs<standin::FaceRecord>;
template class standin::RecordSlabs<standin::SingleFaceRecord>;

std::optional<Adesk::UInt16> AcDbDatabase::FaceStore::ownerIndexOf(Adesk::UInt32 ownerHandle) {
  // A drawing's faces have few owners, mostly model space alone.
  if (!owners_.empty() && owners_.back() == ownerHandle) {
    return static_cast<Adesk::UInt16>(owners_.size() - 1);
  }
  const auto found = std::find(owners_.begin(), owners_.end(), ownerHandle);
  if (found != owners_.end()) return static_cast<Adesk::UInt16>(found - owners_.begin());
  if (owners_.size() > std::numeric_limits<Adesk::UInt16>::max()) return std::nullopt;
  owners_.push_back(ownerHandle);
  return static_cast<Adesk::UInt16>(owners_.size() - 1);
}

void AcDbDatabase::fileClosed(AcDbObject* object) {
  // A face of a class derived from it, or one with a fourth corner of its
  // own, stays an object.
  if (object->isA() != AcDbFace::desc()) return;
  auto* face = static_cast<AcDbFace*>(object);
  if (face->flags_ & AcDbFace::kOwnFourthCorner) return;
  const std::optional<Adesk::UInt16> owner = faces_->ownerIndexOf(face->owner_);
  if (!owner) return;
  const auto file = [face, owner](auto& record) {
    fill(record, face->corners_);
    record.layer = static_cast<Adesk::UInt32>(face->layer_.handle());
    record.owner = *owner;
    record.visibleEdges = face->flags_ & AcDbFace::kAllEdgesVisible;
    face->id_.stub()->hold(record);
  };
  if (singlesHold(face->corners_)) {
    file(faces_->singles.add());
  } else {
    file(faces_->doubles.add());
  }
  delete face;
}

void AcDbDatabase::restoreFace(AcDbStub& stub, AcDbFace& face) const {
  const auto restore = [this, &face](const auto& record) {
    cornersOf(record, face.corners_);
    face.flags_ = record.visibleEdges;
    face.layer_ = idOfHandle(record.layer);
    face.owner_ = faces_->ownerHandle(record.owner);
  };
  if (stub.holdsSingles()) {
    restore(stub.singleRecord());
  } else {
    restore(stub.record());
  }
  face.id_ = AcDbObjectId(&stub);
}

void AcDbDatabase::restoreFiled(AcDbStub& stub) {
  auto* face = new AcDbFace;
  restoreFace(stub, *face);
  face->writer_ = false; // closed, as it was filed
  stub.hold(face);
}

standin::FaceOf::FaceOf(AcDbObjectId id) {
  if (id.isNull()) return;
  AcDbStub& stub = *id.stub();
  if (!stub.isFiled()) {
    face_ = AcDbFace::cast(stub.object());
    return;
  }
  copy_.emplace();
  id.database()->restoreFace(stub, *copy_);
  face_ = &*copy_;
}
