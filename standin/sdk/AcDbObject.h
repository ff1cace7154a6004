// The host's database objects: their ids, open modes and allocation, and the
// open and close discipline every object shares.
#pragma once

#include "AcRx.h"

#include <cstddef>

class AcDbDatabase;
struct AcDbStub;

class AcDbObjectId {
public:
  AcDbObjectId() = default;
  explicit AcDbObjectId(AcDbStub* stub) : stub_(stub) {}
  bool isNull() const { return stub_ == nullptr; }
  void setNull() { stub_ = nullptr; }
  AcDbDatabase* database() const;
  Adesk::UInt64 handle() const;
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
  ~AcDbObject() override;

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
  AcDbObjectId id_;
  // The owner's handle in the object's own drawing (0: none): half an id's size.
  Adesk::UInt32 owner_ = 0;
  Adesk::UInt16 readers_ = 0;
  bool writer_ = true; // a new object is open for write by its creator
};
