// Closed faces kept as records: filing a face its last opener closed, making
// it an object again when it is opened, and reading it where it is.
#include "AcDb.h"
#include "AcDbInternals.h"
#include "HugePageSlab.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>
#include <type_traits>

namespace {

// The corners narrowed to singles; true when the singles hold them exactly,
// as those of a binary STL file always do: when every corner's bits come
// back from its single. Checked without a branch, on the corners in place.
bool narrowExactly(const AcGePoint3d (&corners)[3], float (&singles)[9]) {
  const double coordinates[9] = {corners[0].x, corners[0].y, corners[0].z,
                                 corners[1].x, corners[1].y, corners[1].z,
                                 corners[2].x, corners[2].y, corners[2].z};
  std::uint64_t changed = 0;
#pragma GCC unroll 9
  for (int at = 0; at < 9; ++at) {
    singles[at] = static_cast<float>(coordinates[at]);
    changed |= std::bit_cast<std::uint64_t>(static_cast<double>(singles[at])) ^
               std::bit_cast<std::uint64_t>(coordinates[at]);
  }
  return changed == 0;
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

template <class Record>
constexpr std::size_t kRecordsPerSlab = standin::kSlabBytes / sizeof(Record);

} // namespace

template <class Record>
standin::RecordSlabs<Record>::~RecordSlabs() {
  for (Record* slab : slabs_) {
    const Record* const written = slab == slabs_.back() ? next_ : slab + kRecordsPerSlab<Record>;
    standin::releaseSlab(slab, static_cast<std::size_t>(written - slab) * sizeof(Record));
  }
  if (!ahead_.valid()) return;
  try {
    // Only touched a byte a page, never written with records.
    releaseSlab(ahead_.get(), 0);
  } catch (const std::bad_alloc&) {
    // The slab ahead could not be had: there is none to release.
  }
}

template <class Record>
void standin::RecordSlabs<Record>::reachMark() {
  if (next_ == end_) {
    addSlab();
    return;
  }
  mark_ = end_;
  // Without another thread the next slab is made when it is needed, as the
  // first two.
  try {
    ahead_ = std::async(std::launch::async, allocateBackedSlab);
  } catch (const std::system_error&) {
  }
}

template <class Record>
void standin::RecordSlabs<Record>::addSlab() {
  slabs_.reserve(slabs_.size() + 1);
  // The slab ahead passes on the memory the system could not give it.
  void* const slab = ahead_.valid()
                         ? ahead_.get()
                         : allocateSlab(slabs_.empty() ? SlabPages::small : SlabPages::huge);
  slabs_.push_back(static_cast<Record*>(slab));
  next_ = slabs_.back();
  end_ = next_ + kRecordsPerSlab<Record>;
  // A drawing that fills a second slab is a large one.
  mark_ = slabs_.size() < 2 ? end_ : next_ + kRecordsPerSlab<Record> / 4 * 3;
}

template class standin::RecordSlabs<standin::FaceRecord>;
template class standin::RecordSlabs<standin::SingleFaceRecord>;

bool standin::RecordHandles::otherIndexOf(Adesk::UInt32 handle, Adesk::UInt32& index) {
  auto found = std::find(handles_.begin(), handles_.end(), handle);
  if (found == handles_.end()) {
    if (handles_.size() == capacity_) return false;
    handles_.push_back(handle);
    found = handles_.end() - 1;
  }
  index = static_cast<Adesk::UInt32>(found - handles_.begin());
  return true;
}

void AcDbDatabase::fileClosed(AcDbObject* object) {
  // A face of a class derived from it, or one with a fourth corner of its
  // own, stays an object.
  if (object->isA() != AcDbFace::desc()) return;
  auto* face = static_cast<AcDbFace*>(object);
  if (face->flags_ & AcDbFace::kOwnFourthCorner) return;
  Adesk::UInt32 references = 0;
  const auto file = [face, &references](auto& record) {
    record.references = references;
    face->id_.stub()->hold(record);
  };
  // A face whose record cannot be had stays an object: closing never fails.
  try {
    Adesk::UInt32 layer = 0, owner = 0;
    if (!faces_->layers.indexOf(static_cast<Adesk::UInt32>(face->layer_.handle()), layer) ||
        !faces_->owners.indexOf(face->owner_, owner)) {
      return;
    }
    references = standin::SingleFaceRecord::referencesOf(layer, owner,
                                                         face->flags_ & AcDbFace::kAllEdgesVisible);
    float singles[9];
    if (narrowExactly(face->corners_, singles)) {
      standin::SingleFaceRecord& record = faces_->singles.add();
      std::memcpy(record.corners, singles, sizeof singles);
      file(record);
    } else {
      standin::FaceRecord& record = faces_->doubles.add();
      fill(record, face->corners_);
      file(record);
    }
  } catch (const std::bad_alloc&) {
    return;
  }
  delete face;
}

void AcDbDatabase::restoreFace(AcDbStub& stub, AcDbFace& face) const {
  const auto restore = [this, &face](const auto& record) {
    cornersOf(record, face.corners_);
    face.flags_ = record.visibleEdges();
    face.layer_ = idOfHandle(faces_->layers.handle(record.layer()));
    face.owner_ = faces_->owners.handle(record.owner());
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
