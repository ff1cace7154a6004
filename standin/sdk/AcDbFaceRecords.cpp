// Closed faces kept as records: filing a face its last opener closed, making
// it an object again when it is opened, and reading it where it is.
#include "AcDb.h"
#include "AcDbInternals.h"
#include "HugePageSlab.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t kRecordsPerSlab = standin::kSlabBytes / sizeof(standin::FaceRecord);

} // namespace

AcDbDatabase::FaceStore::~FaceStore() {
  for (standin::FaceRecord* slab : slabs_) standin::releaseSlab(slab);
}

standin::FaceRecord& AcDbDatabase::FaceStore::add() {
  if (slabs_.empty() || usedOfLast_ == kRecordsPerSlab) {
    slabs_.push_back(static_cast<standin::FaceRecord*>(standin::allocateSlab()));
    usedOfLast_ = 0;
  }
  return slabs_.back()[usedOfLast_++];
}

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
  standin::FaceRecord& record = faces_->add();
  for (int corner = 0; corner < 3; ++corner) {
    record.corners[3 * corner] = face->corners_[corner].x;
    record.corners[3 * corner + 1] = face->corners_[corner].y;
    record.corners[3 * corner + 2] = face->corners_[corner].z;
  }
  record.layer = static_cast<Adesk::UInt32>(face->layer_.handle());
  record.owner = *owner;
  record.visibleEdges = face->flags_ & AcDbFace::kAllEdgesVisible;
  face->id_.stub()->hold(record);
  delete face;
}

void AcDbDatabase::restoreFace(AcDbStub& stub, AcDbFace& face) const {
  const standin::FaceRecord& record = stub.record();
  for (int corner = 0; corner < 3; ++corner) {
    face.corners_[corner].set(record.corners[3 * corner], record.corners[3 * corner + 1],
                              record.corners[3 * corner + 2]);
  }
  face.flags_ = record.visibleEdges;
  face.layer_ = idOfHandle(record.layer);
  face.owner_ = faces_->ownerHandle(record.owner);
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
