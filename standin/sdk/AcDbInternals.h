// The stand-in database's own workings, for the stand-in host and the tests
// only: what an id points to, closed faces kept as records, the host's
// direct access to objects and faces, and the count of open objects.
#pragma once

#ifndef STANDIN_SDK_INTERNALS
#error "The stand-in's internals are not part of the host SDK; include AcDb.h."
#endif

#include "AcDbDatabase.h"

#include <cstddef>
#include <cstdint>
#include <future>
#include <new>
#include <optional>
#include <vector>

namespace standin {

// A closed three-cornered face as the drawing keeps it: no object, no
// padding, its layer and block by their index among those of the drawing's
// records. A drawing is mostly faces that nobody opens again, so this is most
// of its memory. Corners that singles hold exactly, as those of a binary STL
// file, are kept as singles. Packed to four bytes, so that doubles leave no
// padding on any platform.
#pragma pack(push, 4)
template <class Coordinate>
struct FaceRecordOf {
  static constexpr unsigned kEdgeBits = 4, kOwnerBits = 12, kLayerBits = 16;
  Coordinate corners[9]; // x, y, z of the first, second and third corner
  // From the lowest bit: the visible edges (bit i: edge i), the owner's
  // index, the layer's index.
  Adesk::UInt32 references;

  static Adesk::UInt32 referencesOf(Adesk::UInt32 layer, Adesk::UInt32 owner, Adesk::UInt32 edges) {
    return layer << (kEdgeBits + kOwnerBits) | owner << kEdgeBits | edges;
  }
  Adesk::UInt8 visibleEdges() const { return references & ((1u << kEdgeBits) - 1); }
  Adesk::UInt32 owner() const { return (references >> kEdgeBits) & ((1u << kOwnerBits) - 1); }
  Adesk::UInt32 layer() const { return references >> (kEdgeBits + kOwnerBits); }
};
#pragma pack(pop)
using FaceRecord = FaceRecordOf<double>;
using SingleFaceRecord = FaceRecordOf<float>;
static_assert(sizeof(FaceRecord) == 76 && sizeof(SingleFaceRecord) == 40);

// Records in slabs that are released together.
template <class Record>
class RecordSlabs {
public:
  RecordSlabs() = default;
  RecordSlabs(const RecordSlabs&) = delete;
  RecordSlabs& operator=(const RecordSlabs&) = delete;
  ~RecordSlabs();
  // Inline, as every closed face takes one.
  Record& add() {
    if (next_ == mark_) reachMark();
    return *next_++;
  }

private:
  void reachMark();
  void addSlab();
  std::vector<Record*> slabs_;
  Record* next_ = nullptr; // the next free record of the last slab
  Record* end_ = nullptr;
  Record* mark_ = nullptr; // end_, or where the slab ahead is to be started
  // The slab after the last, made ready on another thread once the drawing
  // is a large one and the last slab three-quarters full: the kernel's
  // clearing of its pages (about half a millisecond) then overlaps the
  // filling of the last quarter (several), and a drawing that ends in the
  // rest of a slab holds no slab it does not use.
  std::future<void*> ahead_;
};

} // namespace standin

// What an object id points to: the object, or, for a face closed and filed
// as a record, that record with the lowest bit set, and the next one set for
// a record of singles. Stubs sit in aligned blocks that hold their drawing
// and their handles, so that a stub is one pointer.
struct AcDbStub {
  std::uintptr_t entry;

  bool isFiled() const { return (entry & kFiled) != 0; }
  bool holdsSingles() const { return (entry & kSingles) != 0; }
  AcDbObject* object() const { return isFiled() ? nullptr : reinterpret_cast<AcDbObject*>(entry); }
  const standin::FaceRecord& record() const {
    return *reinterpret_cast<const standin::FaceRecord*>(entry & ~kTags);
  }
  const standin::SingleFaceRecord& singleRecord() const {
    return *reinterpret_cast<const standin::SingleFaceRecord*>(entry & ~kTags);
  }
  void hold(AcDbObject* object) { entry = reinterpret_cast<std::uintptr_t>(object); }
  void hold(const standin::FaceRecord& record) {
    entry = reinterpret_cast<std::uintptr_t>(&record) | kFiled;
  }
  void hold(const standin::SingleFaceRecord& record) {
    entry = reinterpret_cast<std::uintptr_t>(&record) | kFiled | kSingles;
  }

private:
  static constexpr std::uintptr_t kFiled = 1, kSingles = 2, kTags = 3;
  static_assert(alignof(standin::SingleFaceRecord) > kTags);
};

namespace standin {

// The handles that records name by a short index: the layers or the blocks
// of a drawing's faces, few, mostly one, so the last one added is answered
// inline.
class RecordHandles {
public:
  explicit RecordHandles(unsigned indexBits) : capacity_(std::size_t{1} << indexBits) {}
  // False when the records already name as many handles as an index can
  // tell. A plain flag, not an optional: its parts, stored one by one and
  // read as a whole, would keep the caller waiting on them.
  bool indexOf(Adesk::UInt32 handle, Adesk::UInt32& index) {
    if (!handles_.empty() && handles_.back() == handle) {
      index = static_cast<Adesk::UInt32>(handles_.size() - 1);
      return true;
    }
    return otherIndexOf(handle, index);
  }
  Adesk::UInt32 handle(Adesk::UInt32 index) const { return handles_[index]; }

private:
  bool otherIndexOf(Adesk::UInt32 handle, Adesk::UInt32& index);
  std::vector<Adesk::UInt32> handles_;
  std::size_t capacity_;
};

} // namespace standin

// The records of a drawing's closed faces, in slabs that the drawing releases
// as a whole when it ends.
class AcDbDatabase::FaceStore {
public:
  standin::RecordSlabs<standin::FaceRecord> doubles;
  standin::RecordSlabs<standin::SingleFaceRecord> singles;
  standin::RecordHandles layers{standin::SingleFaceRecord::kLayerBits};
  standin::RecordHandles owners{standin::SingleFaceRecord::kOwnerBits};
};

// A run of stubs after the header that lets any stub find its drawing and
// handle by masking.
class AcDbDatabase::StubBlock {
public:
  static constexpr std::size_t kBytes = standin::StubBlockHeader::kBytes;
  static constexpr std::size_t kCapacity =
      (kBytes - sizeof(standin::StubBlockHeader)) / sizeof(AcDbStub);

  StubBlock(AcDbDatabase* database, Adesk::UInt64 firstHandle) : header_{database, firstHandle} {
    // The masking in AcDbObjectId counts on the stubs right after the header.
    static_assert(offsetof(StubBlock, stubs_) == sizeof(standin::StubBlockHeader));
  }

  static void* operator new(std::size_t) {
    return ::operator new(kBytes, std::align_val_t{kBytes});
  }
  static void operator delete(void* block) { ::operator delete(block, std::align_val_t{kBytes}); }

  AcDbStub* stub(std::size_t index) { return &stubs_[index]; }

private:
  // Read through a stub's masked address, never by name.
  [[maybe_unused]] standin::StubBlockHeader header_;
  AcDbStub stubs_[kCapacity];
};
// Each stub is one pointer, as the masking in AcDbObjectId counts.
static_assert(sizeof(AcDbStub) == sizeof(std::uintptr_t));

namespace standin {

// The object an id names, without opening it: the host's own access for
// readers such as its file writers. Null for a face filed as a record,
// which FaceOf reads.
inline AcDbObject* objectOf(AcDbObjectId id) { return id.isNull() ? nullptr : id.stub()->object(); }

// The face an id names, for the host's readers: the resident object, or a
// copy made from its record, valid while this lives. Null for an id that
// names no face.
class FaceOf {
public:
  explicit FaceOf(AcDbObjectId id);
  FaceOf(const FaceOf&) = delete;
  FaceOf& operator=(const FaceOf&) = delete;
  const AcDbFace* get() const { return face_; }

private:
  const AcDbFace* face_ = nullptr;
  std::optional<AcDbFace> copy_;
};

// How many resident objects are open now.
std::size_t openObjectCount(const AcDbDatabase& database);

// Closes every open of every resident object, as the host's cleanup after a
// command it ended does.
void closeOpenObjects(AcDbDatabase& database);

} // namespace standin
