// The fixture of the drawing database's tests: a database, with helpers to
// open its tables and to add layers and entities, and the working database
// set or unset for a scope.
#pragma once

#include "standin/sdk/AcDb.h"
#include "standin/sdk/AcDbInternals.h"

#include <gtest/gtest.h>

#include <string>

using Name = std::basic_string<ACHAR>;

// Makes a database the working one for as long as it lives.
class WorkingDatabase : public AcDbHostApplicationServices {
public:
  explicit WorkingDatabase(AcDbDatabase& database) : database_(database), previous_(s_pServices) {
    s_pServices = this;
  }
  ~WorkingDatabase() override { s_pServices = previous_; }
  AcDbDatabase* workingDatabase() const override { return &database_; }

private:
  AcDbDatabase& database_;
  AcDbHostApplicationServices* previous_;
};

// Keeps the working database unset for as long as it lives.
class NoHostServices {
public:
  NoHostServices() : previous_(s_pServices) { s_pServices = nullptr; }
  ~NoHostServices() { s_pServices = previous_; }

private:
  AcDbHostApplicationServices* previous_;
};

class DatabaseTest : public ::testing::Test {
protected:
  // Every test leaves everything closed.
  void TearDown() override { EXPECT_EQ(standin::openObjectCount(db), 0u); }

  AcDbLayerTable* openLayers(AcDb::OpenMode mode) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db.getSymbolTable(table, mode), Acad::eOk);
    return table;
  }

  AcDbObjectId addLayer(const ACHAR* name) {
    auto* record = new AcDbLayerTableRecord;
    EXPECT_EQ(record->setName(name), Acad::eOk);
    AcDbLayerTable* table = openLayers(AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    EXPECT_EQ(record->close(), Acad::eOk);
    EXPECT_EQ(table->close(), Acad::eOk);
    return id;
  }

  AcDbBlockTableRecord* openBlock(const ACHAR* name, AcDb::OpenMode mode) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db.getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(table->getAt(name, block, mode), Acad::eOk);
    EXPECT_EQ(table->close(), Acad::eOk);
    return block;
  }

  // Appends the entity to a block and closes both.
  AcDbObjectId append(AcDbEntity* entity, const ACHAR* blockName = ACDB_MODEL_SPACE) {
    AcDbBlockTableRecord* block = openBlock(blockName, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
    EXPECT_EQ(block->close(), Acad::eOk);
    EXPECT_EQ(entity->close(), Acad::eOk);
    return id;
  }

  static AcDbFace* newFace() {
    return new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
  }

  static Name nameOf(const AcDbSymbolTableRecord& record) { return record.name(); }

  AcDbDatabase db;
};
