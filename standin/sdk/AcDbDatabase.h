// The host's drawing database, opening objects by id, and the host services
// object that names the working database.
#pragma once

#include "AcDbEntity.h"
#include "AcDbSymbolTable.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace standin {
std::size_t openObjectCount(const AcDbDatabase& database);
void closeOpenObjects(AcDbDatabase& database);
class FaceOf;
} // namespace standin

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

  // Opens a resident object of this drawing.
  Acad::ErrorStatus openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode);

private:
  friend class AcDbObject;
  friend class AcDbObjectId;
  friend std::size_t standin::openObjectCount(const AcDbDatabase& database);
  friend void standin::closeOpenObjects(AcDbDatabase& database);
  friend class standin::FaceOf;
  friend class AcDbSymbolTable;
  friend class AcDbBlockTableRecord;
  // Makes the object resident, owned by owner; it stays open for write.
  AcDbObjectId addObject(AcDbObject* object, AcDbObjectId owner);
  AcDbObjectId idOfHandle(Adesk::UInt64 handle) const;
  // A face closed by its last opener becomes a record, and an object again
  // when it is opened.
  void fileClosed(AcDbObject* object);
  void closeEveryOpen();
  void restoreFiled(AcDbStub& stub);
  void restoreFace(AcDbStub& stub, AcDbFace& face) const;
  template <class Visit>
  void forEachObject(Visit visit) const;
  template <class Table>
  Acad::ErrorStatus openTable(AcDbObjectId id, Table*& table, AcDb::OpenMode mode);

  class StubBlock;
  class FaceStore;
  std::vector<StubBlock*> stubBlocks_;
  AcDbStub* nextStub_ = nullptr; // the next free stub of the last block
  AcDbStub* stubsEnd_ = nullptr;
  std::unique_ptr<FaceStore> faces_;
  std::size_t objectCount_ = 0;
  AcDbObjectId layerTable_;
  AcDbObjectId blockTable_;
  AcDbObjectId layerZero_;
  AcDbObjectId modelSpace_;
  AcDbExtents extents_;
  AcDbViewState view_;
};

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
