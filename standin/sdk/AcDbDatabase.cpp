// The drawing database: a new drawing's contents, residence of objects and
// the open half of the open and close discipline; the host services object.
#include "AcDb.h"
#include "AcDbInternals.h"
#include "AcDbTestHooks.h"
#include "AcRxDefineMembers.h"

#include <algorithm>

AcDbHostApplicationServices* s_pServices = nullptr;

AcDbHostApplicationServices::~AcDbHostApplicationServices() = default;

ACRX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

namespace {

// Adds a new, closed record of that name to a table open for write.
template <class Table, class Record>
AcDbObjectId addClosedRecord(Table& table, Record* record, const ACHAR* name) {
  record->setName(name);
  AcDbObjectId id;
  table.add(id, record);
  record->close();
  return id;
}

} // namespace

AcDbDatabase::AcDbDatabase() : faces_(std::make_unique<FaceStore>()) {
  auto* layers = new AcDbLayerTable;
  layerTable_ = addObject(layers, AcDbObjectId::kNull);
  layerZero_ = addClosedRecord(*layers, new AcDbLayerTableRecord, ACRX_T("0"));
  layers->close();

  auto* blocks = new AcDbBlockTable;
  blockTable_ = addObject(blocks, AcDbObjectId::kNull);
  modelSpace_ = addClosedRecord(*blocks, new AcDbBlockTableRecord, ACDB_MODEL_SPACE);
  addClosedRecord(*blocks, new AcDbBlockTableRecord, ACDB_PAPER_SPACE);
  blocks->close();
}

AcDbDatabase::~AcDbDatabase() {
  // Filed faces go with their slabs.
  forEachObject([](AcDbObject* object) { delete object; });
  for (StubBlock* block : stubBlocks_) delete block;
}

template <class Visit>
void AcDbDatabase::forEachObject(Visit visit) const {
  // Block by block: a large drawing's stubs are mostly filed faces, which a
  // tight loop passes over.
  std::size_t left = objectCount_;
  for (StubBlock* block : stubBlocks_) {
    const std::size_t count = std::min(left, StubBlock::kCapacity);
    for (std::size_t index = 0; index < count; ++index) {
      if (AcDbObject* object = block->stub(index)->object()) visit(object);
    }
    left -= count;
  }
}

AcDbObjectId AcDbDatabase::addObject(AcDbObject* object, AcDbObjectId owner) {
  static_assert(sizeof(StubBlock) <= StubBlock::kBytes);
  if (nextStub_ == stubsEnd_) {
    // Handles count up from 1 in the order objects become resident. Memory
    // that cannot be had leaves the drawing as it was.
    auto block = std::make_unique<StubBlock>(this, objectCount_ + 1);
    stubBlocks_.push_back(block.get());
    nextStub_ = block.release()->stub(0);
    stubsEnd_ = nextStub_ + StubBlock::kCapacity;
  }
  AcDbStub* stub = nextStub_++;
  stub->hold(object);
  ++objectCount_;
  object->id_ = AcDbObjectId(stub);
  object->owner_ = static_cast<Adesk::UInt32>(owner.handle());
  return object->id_;
}

AcDbObjectId AcDbDatabase::idOfHandle(Adesk::UInt64 handle) const {
  const std::size_t index = static_cast<std::size_t>(handle - 1);
  return AcDbObjectId(stubBlocks_[index / StubBlock::kCapacity]->stub(index % StubBlock::kCapacity));
}

AcDbObjectId AcDbObject::ownerId() const {
  return owner_ == 0 ? AcDbObjectId::kNull : database()->idOfHandle(owner_);
}

Acad::ErrorStatus AcDbDatabase::openObject(AcDbObject*& object, AcDbObjectId id,
                                           AcDb::OpenMode mode) {
  object = nullptr;
  if (const Acad::ErrorStatus refused = standin::refusalOf(standin::RefusableCall::open)) {
    return refused;
  }
  if (id.isNull()) return Acad::eNullObjectId;
  if (id.database() != this) return Acad::eWrongDatabase;
  if (id.stub()->isFiled()) restoreFiled(*id.stub());
  AcDbObject* target = standin::objectOf(id);
  switch (mode) {
  case AcDb::kForRead:
    if (target->writer_) return Acad::eWasOpenForWrite;
    ++target->readers_;
    break;
  case AcDb::kForWrite:
    if (target->writer_) return Acad::eWasOpenForWrite;
    if (target->readers_ > 0) return Acad::eWasOpenForRead;
    target->writer_ = true;
    break;
  case AcDb::kForNotify:
    // No reactors here, so nothing ever needs an object open for notify.
    return Acad::eNotImplementedYet;
  }
  object = target;
  return Acad::eOk;
}

std::size_t standin::openObjectCount(const AcDbDatabase& database) {
  std::size_t count = 0;
  database.forEachObject([&count](const AcDbObject* object) {
    if (object->isReadEnabled()) ++count;
  });
  return count;
}

void standin::closeOpenObjects(AcDbDatabase& database) { database.closeEveryOpen(); }

void AcDbDatabase::closeEveryOpen() {
  forEachObject([this](AcDbObject* object) {
    if (!object->isReadEnabled()) return;
    object->writer_ = false;
    object->readers_ = 0;
    fileClosed(object); // may delete it
  });
}

template <class Table>
Acad::ErrorStatus AcDbDatabase::openTable(AcDbObjectId id, Table*& table, AcDb::OpenMode mode) {
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus status = openObject(object, id, mode);
  table = static_cast<Table*>(object);
  return status;
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
  return openTable(layerTable_, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
  return openTable(blockTable_, table, mode);
}
