// The host's dictionaries and the classes the host registers itself.
#include "SystemRegistry.h"

#include "standin/sdk/AcAp.h"
#include "standin/sdk/AcDb.h"
#include "standin/sdk/AcEd.h"

namespace standin {

// Maps names to object pointers and fills a class dictionary with the host's class descriptors.
// The map itself owns nothing: adopted objects are held in a separate list until the dictionary
// ends.
Dictionary::~Dictionary() = default;

AcRxObject* Dictionary::at(const ACHAR* key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : found->second;
}

AcRxObject* Dictionary::atPut(const ACHAR* key, AcRxObject* object) {
  // Indexing inserts a null slot for a new key, so the first store under a name returns nullptr
  // and a later one returns the object it displaced.
  AcRxObject*& slot = entries_[key];
  AcRxObject* previous = slot;
  slot = object;
  return previous;
}

AcRxObject* Dictionary::remove(const ACHAR* key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  AcRxObject* removed = found->second;
  // Only the entry goes. An adopted object stays in owned_, so the caller must not delete the
  // returned pointer.
  entries_.erase(found);
  return removed;
}

bool Dictionary::has(const ACHAR* key) const { return entries_.count(key) != 0; }

void Dictionary::adopt(const ACHAR* key, std::unique_ptr<AcRxObject> object) {
  // The pointer is read before the move below empties object.
  atPut(key, object.get());
  owned_.push_back(std::move(object));
}

void registerClass(AcRxDictionary& classes, AcRxClass* aClass) {
  classes.atPut(aClass->name(), aClass);
}

void registerHostClasses(AcRxDictionary& classes) {
  for (AcRxClass* each :
       {AcRxObject::desc(), AcRxClass::desc(), AcRxDictionary::desc(),
        AcRxDynamicLinker::desc(), AcEdCommandStack::desc(), AcEdCommand::desc(),
        AcDbObject::desc(), AcDbEntity::desc(), AcDbFace::desc(), AcDbSymbolTable::desc(),
        AcDbLayerTable::desc(), AcDbBlockTable::desc(), AcDbSymbolTableRecord::desc(),
        AcDbLayerTableRecord::desc(), AcDbBlockTableRecord::desc(), AcDbDatabase::desc(),
        AcApDocManager::desc(), AcApDocManagerReactor::desc()}) {
    registerClass(classes, each);
  }
}

} // namespace standin
