// Symbol tables: the case-insensitive name index, adding records and
// looking them up, for every table and for the layer and block tables.
#include "AcDb.h"
#include "AcDbInternals.h"
#include "AcDbTestHooks.h"
#include "FoldedName.h"
#include "AcRxDefineMembers.h"

#include <cstring>
#include <cwchar>
#include <string_view>
#include <unordered_map>

ACRX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

struct AcDbSymbolTable::Index {
  using ByName = std::unordered_map<std::basic_string<ACHAR>, AcDbObjectId,
                                    standin::FoldedNameHash, standin::FoldedNameEqual>;
  ByName byName;
  // The entry that the last lookup found, as a drawing's code asks for the
  // same name over and over; records are never erased.
  const ByName::value_type* lastFound = nullptr;
  std::vector<AcDbObjectId> order;
};

AcDbSymbolTable::AcDbSymbolTable() : index_(std::make_unique<Index>()) {}

AcDbSymbolTable::~AcDbSymbolTable() = default;

const std::vector<AcDbObjectId>& AcDbSymbolTable::recordIds() const { return index_->order; }
ACRX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable)
ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable)

namespace {

std::basic_string_view<ACHAR> viewOf(const ACHAR* name) {
  return name ? std::basic_string_view<ACHAR>(name) : std::basic_string_view<ACHAR>();
}

// The name's text equals the key exactly. The C library compares in wide
// steps that never read past the page a text ends in: the usual answer, the
// name the last lookup found, then costs a few instructions.
[[maybe_unused]] inline int compareText(const char* a, const char* b) { return std::strcmp(a, b); }
[[maybe_unused]] inline int compareText(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
bool isExactly(const std::basic_string<ACHAR>& key, const ACHAR* name) {
  return compareText(key.c_str(), name) == 0;
}

template <class Record>
Acad::ErrorStatus openRecord(const AcDbSymbolTable& table, const ACHAR* name, Record*& record,
                             AcDb::OpenMode mode) {
  record = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus status = table.getAt(name, id);
  if (status != Acad::eOk) return status;
  return acdbOpenObject(record, id, mode);
}

} // namespace

bool AcDbSymbolTable::has(const ACHAR* name) const {
  return index_->byName.contains(viewOf(name));
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  const AcDbSymbolTableRecord* record =
      AcDbSymbolTableRecord::cast(standin::objectOf(id));
  return record && record->table_ == this;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id,
                                         bool /*getErased: nothing is ever erased*/) const {
  // The same text names the same record; only other texts need the index.
  Index& index = *index_;
  if (!name || !index.lastFound || !isExactly(index.lastFound->first, name)) {
    const auto found = index.byName.find(viewOf(name));
    if (found == index.byName.end()) return Acad::eKeyNotFound;
    index.lastFound = &*found;
  }
  id = index.lastFound->second;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record,
                                         AcDb::OpenMode mode, bool /*openErasedRec*/) const {
  return openRecord(*this, name, record, mode);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
  AcDbObjectId id;
  return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record) {
  if (const Acad::ErrorStatus refused = standin::refusalOf(standin::RefusableCall::add)) {
    return refused;
  }
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!record) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNoDatabase;
  if (!record->objectId().isNull()) return Acad::eAlreadyInDb;
  // setName let no invalid name through; a record never named has none.
  if (record->name_.empty()) return Acad::eInvalidInput;
  if (index_->byName.contains(std::basic_string_view<ACHAR>(record->name_))) {
    return Acad::eDuplicateRecordName;
  }
  // Room in the index first: memory that cannot be had leaves the table and
  // the drawing as they were.
  Index& index = *index_;
  index.order.emplace_back();
  auto entry = index.byName.end();
  try {
    entry = index.byName.emplace(record->name_, AcDbObjectId()).first;
    id = database()->addObject(record, objectId());
  } catch (...) {
    if (entry != index.byName.end()) index.byName.erase(entry);
    index.order.pop_back();
    throw;
  }
  entry->second = id;
  index.order.back() = id;
  record->table_ = this;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::rename(AcDbSymbolTableRecord& record, const ACHAR* name) {
  Index::ByName& byName = index_->byName;
  const auto holder = byName.find(std::basic_string_view<ACHAR>(name));
  if (holder != byName.end() && holder->second != record.objectId()) {
    return Acad::eDuplicateRecordName;
  }
  index_->lastFound = nullptr;
  auto entry = byName.extract(record.name_);
  entry.key() = name;
  byName.insert(std::move(entry));
  record.name_ = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTable::getAt(const ACHAR* name, AcDbLayerTableRecord*& record,
                                        AcDb::OpenMode mode, bool /*openErasedRec*/) const {
  return openRecord(*this, name, record, mode);
}

Acad::ErrorStatus AcDbLayerTable::add(AcDbLayerTableRecord* record) {
  return AcDbSymbolTable::add(record);
}

Acad::ErrorStatus AcDbLayerTable::add(AcDbObjectId& id, AcDbLayerTableRecord* record) {
  return AcDbSymbolTable::add(id, record);
}

Acad::ErrorStatus AcDbBlockTable::getAt(const ACHAR* name, AcDbBlockTableRecord*& record,
                                        AcDb::OpenMode mode, bool /*openErasedRec*/) const {
  return openRecord(*this, name, record, mode);
}

Acad::ErrorStatus AcDbBlockTable::add(AcDbBlockTableRecord* record) {
  return AcDbSymbolTable::add(record);
}
