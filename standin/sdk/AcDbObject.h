// The host's database objects: their ids, open modes and allocation, and the
// open and close discipline every object shares.
#pragma once

#include "AcRx.h"

#include <cstddef>
#include <cstdint>

class AcDbDatabase;
struct AcDbStub;

namespace standin {

// Stubs lie in blocks aligned to their size that begin with this header and
// go on with the stubs, each one pointer: an id finds its drawing and its
// handle by masking its stub's address, inline, without a call.
struct StubBlockHeader {
  static constexpr std::size_t kBytes = std::size_t{1} << 16;
  AcDbDatabase* database;
  Adesk::UInt64 firstHandle; // the handle of the block's first stub

  static const StubBlockHeader& of(const AcDbStub* stub) {
    return *reinterpret_cast<const StubBlockHeader*>(reinterpret_cast<std::uintptr_t>(stub) &
                                                     ~(std::uintptr_t{kBytes} - 1));
  }
  Adesk::UInt64 handleOf(const AcDbStub* stub) const {
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(this) + sizeof(StubBlockHeader);
    return firstHandle + (reinterpret_cast<std::uintptr_t>(stub) - first) / sizeof(std::uintptr_t);
  }
};

} // namespace standin

class AcDbObjectId {
public:
  AcDbObjectId() = default;
  explicit AcDbObjectId(AcDbStub* stub) : stub_(stub) {}
  bool isNull() const { return stub_ == nullptr; }
  void setNull() { stub_ = nullptr; }
  AcDbDatabase* database() const {
    return stub_ ? standin::StubBlockHeader::of(stub_).database : nullptr;
  }
  Adesk::UInt64 handle() const {
    return stub_ ? standin::StubBlockHeader::of(stub_).handleOf(stub_) : 0;
  }
  AcDbStub* stub() const { return stub_; }
  bool operator==(const AcDbObjectId& other) const { return stub_ == other.stub_; }
  bool operator!=(const AcDbObjectId& other) const { return stub_ != other.stub_; }

  static const AcDbObjectId kNull;

private:
  AcDbStub* stub_ = nullptr;
};

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
} // namespace AcDb

class AcHeapOperators {
public:
  static void* operator new(std::size_t size);
  // Sized, so that the heap needs no header per object.
  static void operator delete(void* pointer, std::size_t size);
  static void* operator new[](std::size_t size);
  static void operator delete[](void* pointer);
};

class AcDbObject : public AcRxObject, public AcHeapOperators {
public:
  ACRX_DECLARE_MEMBERS(AcDbObject);
  ~AcDbObject() override = default;

  AcDbObjectId objectId() const { return id_; }
  AcDbObjectId ownerId() const;
  AcDbDatabase* database() const { return id_.database(); }
  // Ends one open; an object that was never added to a database stays with
  // its creator, who deletes it.
  Acad::ErrorStatus close();
  bool isReadEnabled() const { return writer_ || readers_ > 0; }
  bool isWriteEnabled() const { return writer_; }

protected:
  AcDbObject() = default;

private:
  friend class AcDbDatabase;
  friend class AcDbFace;
  AcDbObjectId id_;
  // The owner's handle in the object's own drawing (0: none): half an id's size.
  Adesk::UInt32 owner_ = 0;
  Adesk::UInt16 readers_ = 0;
  bool writer_ = true; // a new object is open for write by its creator
  // Set by faces, which the drawing may file as records once closed: the
  // close of any other object then needs no call to ask.
  bool fileable_ = false;
};
