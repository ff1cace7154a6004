// The host's drawing database: objects and their ids, the open and close
// discipline, symbol tables and their records, entities and 3D faces.
#pragma once

#include "AcCmColor.h"
#include "AcGe.h"
#include "AcRx.h"
#include "FoldedName.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabase;
class AcDbObject;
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
  AcDbObjectId ownerId() const { return owner_; }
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
  AcDbObjectId owner_;
  Adesk::UInt16 readers_ = 0;
  bool writer_ = true; // a new object is open for write by its creator
};

class AcDbSymbolTable;

class AcDbSymbolTableRecord : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  // Refuses an empty or over-long name, or one holding < > / \ " : ; ? * | , = `;
  // a block's name may begin with *.
  Acad::ErrorStatus setName(const ACHAR* name);
  const std::basic_string<ACHAR>& name() const { return name_; }

  static bool isValidName(const ACHAR* name);

private:
  friend class AcDbSymbolTable;
  std::basic_string<ACHAR> name_;
  AcDbSymbolTable* table_ = nullptr; // the table that holds the record
};

class AcDbSymbolTable : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record,
                          AcDb::OpenMode mode, bool openErasedRec = false) const;
  Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
  // The records in the order they were added.
  const std::vector<AcDbObjectId>& recordIds() const { return order_; }

private:
  friend class AcDbSymbolTableRecord;
  Acad::ErrorStatus rename(AcDbSymbolTableRecord& record, const ACHAR* name);
  using NameIndex = std::unordered_map<std::basic_string<ACHAR>, AcDbObjectId,
                                       standin::FoldedNameHash, standin::FoldedNameEqual>;
  NameIndex byName_;
  // The entry that the last lookup found, as a drawing's code asks for the
  // same name over and over; records are never erased.
  mutable const NameIndex::value_type* lastFound_ = nullptr;
  std::vector<AcDbObjectId> order_;
};

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  AcDbLayerTableRecord();
  AcCmColor color() const { return color_; }
  void setColor(const AcCmColor& color);

private:
  AcCmColor color_;
};

class AcDbExtents {
public:
  AcDbExtents();
  void addPoint(const AcGePoint3d& point) {
    min_.set(std::min(min_.x, point.x), std::min(min_.y, point.y), std::min(min_.z, point.z));
    max_.set(std::max(max_.x, point.x), std::max(max_.y, point.y), std::max(max_.z, point.z));
  }
  void addExt(const AcDbExtents& other);
  bool isEmpty() const { return min_.x > max_.x; }
  const AcGePoint3d& minPoint() const { return min_; }
  const AcGePoint3d& maxPoint() const { return max_; }

private:
  AcGePoint3d min_;
  AcGePoint3d max_;
};

class AcDbEntity : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);
  AcDbObjectId layerId() const { return layer_; }
#if STANDIN_RELEASE >= 17
  virtual Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                                     bool allowHiddenLayer = false);
#else
  virtual Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true);
#endif
  virtual Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true);
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const = 0;

protected:
  AcDbEntity() = default;

private:
  friend class AcDbBlockTableRecord;
  AcDbObjectId layer_;
};

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  // The entities in the order they were appended; kept in blocks, so that a
  // growing drawing never copies the list nor touches it twice.
  const std::deque<AcDbObjectId>& entityIds() const { return entities_; }

private:
  std::deque<AcDbObjectId> entities_;
};

class AcDbLayerTable : public AcDbSymbolTable {
public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTable);
  using AcDbSymbolTable::add;
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                          bool openErasedRec = false) const;
  Acad::ErrorStatus add(AcDbLayerTableRecord* record);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbLayerTableRecord* record);
};

class AcDbBlockTable : public AcDbSymbolTable {
public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);
  using AcDbSymbolTable::add;
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                          bool openErasedRec = false) const;
  Acad::ErrorStatus add(AcDbBlockTableRecord* record);
};

#define ACDB_MODEL_SPACE ACRX_T("*Model_Space")
#define ACDB_PAPER_SPACE ACRX_T("*Paper_Space")

class AcDbFace : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbFace);
  AcDbFace();
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
           Adesk::Boolean e0vis = Adesk::kTrue, Adesk::Boolean e1vis = Adesk::kTrue,
           Adesk::Boolean e2vis = Adesk::kTrue, Adesk::Boolean e3vis = Adesk::kTrue);
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
           const AcGePoint3d& pt3, Adesk::Boolean e0vis = Adesk::kTrue,
           Adesk::Boolean e1vis = Adesk::kTrue, Adesk::Boolean e2vis = Adesk::kTrue,
           Adesk::Boolean e3vis = Adesk::kTrue);

  Acad::ErrorStatus getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point);
  Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 index);
  Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 index);
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

private:
  AcGePoint3d vertices_[4];
  Adesk::Boolean visible_[4] = {true, true, true, true};
};

// The part of the drawing that a view shows: its centre and size.
struct AcDbViewState {
  AcGePoint3d center{0.0, 0.0, 0.0};
  double height = 9.0;
  double width = 12.0;
};

class AcDbDatabase : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);
  // A new drawing: layer "0", model space and paper space.
  AcDbDatabase();
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;
  ~AcDbDatabase() override;

  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
    return getSymbolTable(table, mode);
  }
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
    return getSymbolTable(table, mode);
  }
  AcDbObjectId layerTableId() const { return layerTable_; }
  AcDbObjectId blockTableId() const { return blockTable_; }
  AcDbObjectId layerZero() const { return layerZero_; }
  AcDbObjectId modelSpaceId() const { return modelSpace_; }

  // The extents of everything in model space, kept as entities are appended.
  const AcDbExtents& extents() const { return extents_; }
  AcGePoint3d extmin() const { return extents_.minPoint(); }
  AcGePoint3d extmax() const { return extents_.maxPoint(); }
  // The view of model space that the last zoom set.
  const AcDbViewState& activeView() const { return view_; }
  void setActiveView(const AcDbViewState& view) { view_ = view; }

  // Opens a resident object; the host's own access for readers such as
  // its file writers does not count as an open.
  Acad::ErrorStatus openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode);
  static AcDbObject* objectOf(AcDbObjectId id);
  std::size_t objectCount() const { return objectCount_; }
  // How many resident objects are open now.
  std::size_t openObjectCount() const;

private:
  friend class AcDbObjectId;
  friend class AcDbSymbolTable;
  friend class AcDbBlockTableRecord;
  // Makes the object resident, owned by owner; it stays open for write.
  AcDbObjectId addObject(AcDbObject* object, AcDbObjectId owner);
  template <class Visit>
  void forEachObject(Visit visit) const;
  template <class Table>
  Acad::ErrorStatus openTable(AcDbObjectId id, Table*& table, AcDb::OpenMode mode);

  class StubBlock;
  std::vector<StubBlock*> stubBlocks_;
  std::size_t objectCount_ = 0;
  AcDbObjectId layerTable_;
  AcDbObjectId blockTable_;
  AcDbObjectId layerZero_;
  AcDbObjectId modelSpace_;
  AcDbExtents extents_;
  AcDbViewState view_;
};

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

inline AcDbDatabase* AcDbObjectId::database() const {
  return stub_ ? AcDbDatabase::StubBlock::of(stub_).database() : nullptr;
}

inline Adesk::UInt64 AcDbObjectId::handle() const {
  return stub_ ? AcDbDatabase::StubBlock::of(stub_).handleOf(stub_) : 0;
}

template <class T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false) {
  (void)openErased;
  object = nullptr;
  AcDbDatabase* database = id.database();
  if (!database) return Acad::eNullObjectId;
  AcDbObject* opened = nullptr;
  const Acad::ErrorStatus status = database->openObject(opened, id, mode);
  if (status != Acad::eOk) return status;
  object = T::cast(opened);
  if (!object) {
    opened->close();
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

class AcDbHostApplicationServices {
public:
  virtual ~AcDbHostApplicationServices();
  virtual AcDbDatabase* workingDatabase() const = 0;
};

// The host's services object; null until the host has started.
extern AcDbHostApplicationServices* s_pServices;
inline AcDbHostApplicationServices* acdbHostApplicationServices() { return s_pServices; }
