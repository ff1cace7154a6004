// Opening a drawing's tables and model space for write in tests.
#include "HeldOpen.h"

AcDbObject* openLayerTableForWrite(AcDbDatabase& database) {
  AcDbLayerTable* table = nullptr;
  database.getSymbolTable(table, AcDb::kForWrite);
  return table;
}

AcDbObject* openBlockTableForWrite(AcDbDatabase& database) {
  AcDbBlockTable* table = nullptr;
  database.getSymbolTable(table, AcDb::kForWrite);
  return table;
}

AcDbObject* openModelSpaceForWrite(AcDbDatabase& database) {
  AcDbBlockTableRecord* record = nullptr;
  acdbOpenObject(record, database.modelSpaceId(), AcDb::kForWrite);
  return record;
}
