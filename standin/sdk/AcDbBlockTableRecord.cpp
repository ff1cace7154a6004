// Block table records: appending entities, which grows model space's extents.
#include "AcDb.h"
#include "AcDbTestHooks.h"
#include "AcRxDefineMembers.h"

ACRX_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord)

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
  if (const Acad::ErrorStatus refused = standin::refusalOf(standin::RefusableCall::appendAcDbEntity)) {
    return refused;
  }
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!entity) return Acad::eNullObjectPointer;
  if (!entity->objectId().isNull()) return Acad::eAlreadyInDb;
  AcDbDatabase* drawing = database();
  if (!drawing) return Acad::eNoDatabase;
  if (entity->layer_.isNull()) {
    entity->layer_ = drawing->layerZero();
  } else if (entity->layer_.database() != drawing) {
    return Acad::eWrongDatabase;
  }
  // Room for the id first: memory that cannot be had leaves both as they were.
  entities_.reserveOne();
  id = drawing->addObject(entity, objectId());
  entities_.push_back(id);
  AcDbExtents extents;
  if (objectId() == drawing->modelSpaceId() && entity->getGeomExtents(extents) == Acad::eOk) {
    drawing->extents_.addExt(extents);
  }
  return Acad::eOk;
}
