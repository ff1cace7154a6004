// Appends an entity to the model space of the working database.
#include "AppendToModelSpace.h"

AcDbObjectId appendToModelSpace(AcDbEntity* entity) {
  AcDbObjectId id;
  AcDbBlockTable* blockTable = nullptr;
  if (s_pServices->workingDatabase()->getSymbolTable(blockTable, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(ACRX_T("\n the block table cannot be opened!"));
    delete entity;
    return id;
  }
  AcDbBlockTableRecord* modelSpace = nullptr;
  const Acad::ErrorStatus opened =
      blockTable->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite, false);
  blockTable->close();
  if (opened != Acad::eOk) {
    acutPrintf(ACRX_T("\n the model space cannot be opened!"));
    delete entity;
    return id;
  }
  if (modelSpace->appendAcDbEntity(id, entity) != Acad::eOk) {
    acutPrintf(ACRX_T("\n the face cannot be added to the model space!"));
    modelSpace->close();
    delete entity;
    id.setNull();
    return id;
  }
  modelSpace->close();
  entity->close();
  return id;
}
