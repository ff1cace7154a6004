// The host's symbol tables and their records: the layer table and layers, the
// block table and blocks, which hold entities.
#pragma once

#include "AcCmColor.h"
#include "AcDbEntityIds.h"
#include "AcDbObject.h"

#include <memory>
#include <string>
#include <vector>

class AcDbEntity;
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
  const std::vector<AcDbObjectId>& recordIds() const;

  AcDbSymbolTable();
  ~AcDbSymbolTable() override;

private:
  friend class AcDbSymbolTableRecord;
  Acad::ErrorStatus rename(AcDbSymbolTableRecord& record, const ACHAR* name);
  // The name index and the records' order, the stand-in's own.
  struct Index;
  std::unique_ptr<Index> index_;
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

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  // The entities in the order they were appended.
  const AcDbEntityIds& entityIds() const { return entities_; }

private:
  AcDbEntityIds entities_;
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
