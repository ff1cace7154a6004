// Entities' layer assignment, and the extents box that their geometry spans.
#include "AcDb.h"
#include "AcDbInternals.h"
#include "AcDbTestHooks.h"
#include "AcRxDefineMembers.h"

void AcDbExtents::addExt(const AcDbExtents& other) {
  if (other.isEmpty()) return;
  // In a copy held in registers, as AcDbFace::getGeomExtents does.
  AcDbExtents box = *this;
  box.addPoint(other.min_);
  box.growTo(other.max_);
  *this = box;
}

ACRX_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

#if STANDIN_RELEASE >= 17
Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, Adesk::Boolean doSubents,
                                       bool /*allowHiddenLayer: no layer is hidden*/) {
#else
Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, Adesk::Boolean doSubents) {
#endif
  if (const Acad::ErrorStatus refused = standin::refusalOf(standin::RefusableCall::setLayer)) {
    return refused;
  }
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // An entity not yet in a drawing takes its layers from the working one.
  AcDbDatabase* drawing = database();
  if (!drawing && s_pServices) drawing = s_pServices->workingDatabase();
  if (!drawing) return Acad::eNoDatabase;
  const auto* layers = AcDbLayerTable::cast(standin::objectOf(drawing->layerTableId()));
  AcDbObjectId layer;
  const Acad::ErrorStatus status = layers->getAt(newVal, layer);
  if (status != Acad::eOk) return status;
  return setLayer(layer, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, Adesk::Boolean /*doSubents*/) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (newVal.isNull()) return Acad::eNullObjectId;
  if (!AcDbLayerTableRecord::cast(standin::objectOf(newVal))) return Acad::eInvalidInput;
  if (database() && newVal.database() != database()) return Acad::eWrongDatabase;
  layer_ = newVal;
  return Acad::eOk;
}
