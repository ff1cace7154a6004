// The stand-in database's own workings, for the stand-in host and the tests
// only: what an id points to, the host's direct access to objects, and the
// count of open objects.
#pragma once

#ifndef STANDIN_SDK_INTERNALS
#error "The stand-in's internals are not part of the host SDK; include AcDb.h."
#endif

#include "AcDbDatabase.h"

#include <cstdint>
#include <new>

// What an object id points to. Stubs sit in aligned blocks that hold their
// drawing and their handles, so that a stub is one pointer.
struct AcDbStub {
  AcDbObject* object;
};

// A run of stubs on an address aligned to the block's size, so that any
// stub finds its block, and with it its drawing and handle, by masking.
class AcDbDatabase::StubBlock {
public:
  static constexpr std::size_t kBytes = std::size_t{1} << 16;
  static constexpr std::size_t kCapacity = (kBytes - 2 * sizeof(void*)) / sizeof(AcDbStub);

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
// readers such as its file writers.
inline AcDbObject* objectOf(AcDbObjectId id) { return id.isNull() ? nullptr : id.stub()->object; }

// How many resident objects are open now.
std::size_t openObjectCount(const AcDbDatabase& database);

} // namespace standin
