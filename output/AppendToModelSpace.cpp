// Appends an entity to the model space of the working database.
#include "AppendToModelSpace.h"

#include "HeldObject.h"

// Opens the block table for reading, then the model space record for writing, and appends the
// entity there. The entity and both opened objects sit in a HeldObject, so an early return closes
// what was opened and deletes an entity that has no object id yet. Success is told by the id
// alone.
AcDbObjectId appendToModelSpace(AcDbEntity* entity) {
  HeldObject<AcDbEntity> heldEntity(entity);
  AcDbObjectId id;
  AcDbBlockTable* blockTable = nullptr;
  if (s_pServices->workingDatabase()->getSymbolTable(blockTable, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(ACRX_T("\n the block table cannot be opened!"));
    return id;
  }
  HeldObject<AcDbBlockTable> heldTable(blockTable);
  AcDbBlockTableRecord* modelSpace = nullptr;
  const Acad::ErrorStatus opened =
      blockTable->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite, false);
  // The table serves only this lookup, so it is closed on both outcomes, before the result is
  // looked at.
  heldTable.close();
  if (opened != Acad::eOk) {
    acutPrintf(ACRX_T("\n the model space cannot be opened!"));
    return id;
  }
  HeldObject<AcDbBlockTableRecord> heldModelSpace(modelSpace);
  if (modelSpace->appendAcDbEntity(id, entity) != Acad::eOk) {
    acutPrintf(ACRX_T("\n the face cannot be added to the model space!"));
    // Callers test the id for null, so nothing a failed append wrote there may remain.
    id.setNull();
    return id;
  }
  heldModelSpace.close();
  heldEntity.close();
  return id;
}
