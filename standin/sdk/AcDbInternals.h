// The stand-in database's own workings, for the stand-in host and the tests
// only: what an id points to, closed faces kept as records, the host's
// direct access to objects and faces, and the count of open objects.
#pragma once

#ifndef STANDIN_SDK_INTERNALS
#error "The stand-in's internals are not part of the host SDK; include AcDb.h."
#endif

#include "AcDbDatabase.h"

#include <cstdint>
#include <new>
#include <optional>
#include <vector>

namespace standin {

// A closed three-cornered face as the drawing keeps it: no object, no
// padding, the layer by its handle. A drawing is mostly faces that nobody
// opens again, so this is most of its memory. Corners that singles hold
// exactly, as those of a binary STL file, are kept as singles.
template <class Coordinate>
struct FaceRecordOf {
  Coordinate corners[9];      // x, y, z of the first, second and third corner
  Adesk::UInt32 layer;        // the layer's handle
  Adesk::UInt16 owner;        // which of the drawing's blocks holds the face
  Adesk::UInt8 visibleEdges;  // bit i: edge i is visible
};
using FaceRecord = FaceRecordOf<double>;
using SingleFaceRecord = FaceRecordOf<float>;
static_assert(sizeof(FaceRecord) == 80 && sizeof(SingleFaceRecord) == 44);

// Records in slabs that are released together.
template <class Record>
class RecordSlabs {
public:
  RecordSlabs() = default;
  RecordSlabs(const RecordSlabs&) = delete;
  RecordSlabs& operator=(const RecordSlabs&) = delete;
  ~RecordSlabs();
  Record& add();

private:
  std::vector<Record*> slabs_;
  std::size_t usedOfLast_ = 0;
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

// The records of a drawing's closed faces, in slabs that the drawing releases
// as a whole when it ends.
class AcDbDatabase::FaceStore {
public:
  standin::RecordSlabs<standin::FaceRecord> doubles;
  standin::RecordSlabs<standin::SingleFaceRecord> singles;
  // The index that records give the owner with this handle; none when the
  // drawing's faces already have as many owners as an index can tell.
  std::optional<Adesk::UInt16> ownerIndexOf(Adesk::UInt32 ownerHandle);
  Adesk::UInt32 ownerHandle(Adesk::UInt16 index) const { return owners_[index]; }

private:
  std::vector<Adesk::UInt32> owners_;
};

// A run of stubs on an address aligned to the block's size, so that any
// stub finds its block, and with it its drawing and handle, by masking.
class AcDbDatabase::StubBlock {
public:
  static constexpr std::size_t kBytes = std::size_t{1} << 16;
  // The database pointer and the first handle take 16 bytes with 32-bit pointers too.
  static constexpr std::size_t kCapacity = (kBytes - 2 * sizeof(Adesk::UInt64)) / sizeof(AcDbStub);

  StubBlock(AcDbDatabase* database, Adesk::UInt64 firstHandle)
      : database_(database), firstHandle_(firstHandle) {}

  static void* operator new(std::size_t) {
    return ::operator new(kBytes, std::align_val_t{kBytes});
  }
  static void operator delete(void* block) { ::operator delete(block, std::align_val_t{kBytes}); }

  static const StubBlock& of(const AcDbStub* stub) {
    return *reinterpret_cast<const StubBlock*>(reinterpret_cast<std::uintptr_t>(stub) &
                                               ~(std::uintptr_t{kBytes} - 1));
  }
  AcDbDatabase* database() const { return database_; }
  Adesk::UInt64 handleOf(const AcDbStub* stub) const {
    return firstHandle_ + static_cast<Adesk::UInt64>(stub - stubs_);
  }
  AcDbStub* stub(std::size_t index) { return &stubs_[index]; }

private:
  AcDbDatabase* database_;
  Adesk::UInt64 firstHandle_;
  AcDbStub stubs_[kCapacity];
};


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

} // namespace standin
