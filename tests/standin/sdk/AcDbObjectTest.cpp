// Tests of the drawing's objects and their ids: the open and close
// discipline and the classes known at run time.
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks how ids lead to objects, who may have an object open at the same time, and what is
// refused without write access. An object is open either to one writer or to a number of readers,
// and each close ends one opening. A new object starts open for write and belongs to its creator;
// once a table or block has taken it, it has an id and an owner and is closed rather than deleted.
// Refused calls return a status and leave the object as it was.
TEST_F(DatabaseTest, IdsNameTheirObjectDatabaseAndHandle) {
  EXPECT_EQ(standin::objectOf(AcDbObjectId::kNull), nullptr);
  EXPECT_EQ(AcDbObjectId::kNull.database(), nullptr);
  EXPECT_EQ(AcDbObjectId::kNull.handle(), 0u);
  const AcDbObjectId ids[] = {db.layerTableId(), db.blockTableId(), db.layerZero(),
                              db.modelSpaceId()};
  for (const AcDbObjectId& id : ids) {
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), &db);
    EXPECT_NE(id.handle(), 0u);
    // Asserted because the next line dereferences the result, which is null for an id without an
    // object.
    ASSERT_NE(standin::objectOf(id), nullptr);
    EXPECT_EQ(standin::objectOf(id)->objectId(), id);
  }
  EXPECT_NE(db.layerTableId().handle(), db.blockTableId().handle());
}

TEST_F(DatabaseTest, ClassesAreKnownAtRunTime) {
  // Reaches the table without opening it, so there is nothing to close afterwards; cast and isA
  // need no opening.
  AcDbObject* table = standin::objectOf(db.layerTableId());
  EXPECT_NE(AcDbLayerTable::cast(table), nullptr);
  // A cast succeeds for the object's own class and for its bases and gives null for a sibling
  // class, while isA names the exact class only.
  EXPECT_NE(AcDbSymbolTable::cast(table), nullptr);
  EXPECT_EQ(AcDbBlockTable::cast(table), nullptr);
  EXPECT_EQ(AcDbLayerTableRecord::cast(table), nullptr);
  EXPECT_EQ(table->isA(), AcDbLayerTable::desc());

  AcDbFace face;
  EXPECT_NE(AcDbEntity::cast(&face), nullptr);
  EXPECT_EQ(AcDbSymbolTableRecord::cast(&face), nullptr);
}

// The second open is tried while the first is still held; expected is the status of that second
// call.
struct SecondOpen {
  AcDb::OpenMode first;
  AcDb::OpenMode second;
  Acad::ErrorStatus expected;
};

TEST_F(DatabaseTest, SecondOpenOfAnOpenObject) {
  const SecondOpen cases[] = {
      {AcDb::kForRead, AcDb::kForRead, Acad::eOk},
      {AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
      {AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
      {AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
  };
  for (const SecondOpen& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << ", second " << c.second);
    // A table and a record go through the same cases, as the rule belongs to objects in general.
    for (const AcDbObjectId id : {db.layerTableId(), db.layerZero()}) {
      AcDbObject* first = nullptr;
      ASSERT_EQ(db.openObject(first, id, c.first), Acad::eOk);
      AcDbObject* second = nullptr;
      EXPECT_EQ(db.openObject(second, id, c.second), c.expected);
      if (c.expected == Acad::eOk) {
        // Readers share one object, and this close gives back only the second opening.
        EXPECT_EQ(second, first);
        EXPECT_EQ(second->close(), Acad::eOk);
      } else {
        EXPECT_EQ(second, nullptr);
      }
      // Checked after the second attempt: a refusal must not change the mode in which the first
      // opener holds the object.
      EXPECT_EQ(first->isWriteEnabled(), c.first == AcDb::kForWrite);
      EXPECT_EQ(first->close(), Acad::eOk);
      // One close is enough here. Had a refused open been counted as a reader, the object would
      // still be open.
      EXPECT_FALSE(first->isReadEnabled());
    }
  }
}

TEST_F(DatabaseTest, EveryReaderClosesBeforeAWriterOpens) {
  AcDbLayerTable* reader1 = openLayers(AcDb::kForRead);
  AcDbLayerTable* reader2 = openLayers(AcDb::kForRead);
  EXPECT_EQ(reader1, reader2);
  EXPECT_EQ(reader1->close(), Acad::eOk);
  // The openings go from 2 to 1 with the first close, so the remaining reader still keeps a writer
  // out.
  EXPECT_TRUE(reader2->isReadEnabled());
  AcDbLayerTable* writer = nullptr;
  EXPECT_EQ(db.getSymbolTable(writer, AcDb::kForWrite), Acad::eWasOpenForRead);
  EXPECT_EQ(reader2->close(), Acad::eOk);
  EXPECT_EQ(db.getSymbolTable(writer, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(writer->isWriteEnabled());
  // Counts the writer alone; neither the closed readers nor the refused write open left anything
  // behind.
  EXPECT_EQ(standin::openObjectCount(db), 1u);
  EXPECT_EQ(writer->close(), Acad::eOk);
}

TEST_F(DatabaseTest, OpenRefusals) {
  AcDbObject* object = nullptr;
  EXPECT_EQ(db.openObject(object, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
  AcDbDatabase other;
  EXPECT_EQ(db.openObject(object, other.layerZero(), AcDb::kForRead), Acad::eWrongDatabase);
  // Only the failure is fixed here, not which status reports it.
  EXPECT_NE(db.openObject(object, db.layerZero(), AcDb::kForNotify), Acad::eOk);
  EXPECT_EQ(object, nullptr);

  // A record of the wrong class is closed again.
  AcDbBlockTableRecord* notABlock = nullptr;
  EXPECT_EQ(acdbOpenObject(notABlock, db.layerZero(), AcDb::kForWrite), Acad::eInvalidInput);
  EXPECT_EQ(notABlock, nullptr);
}

TEST_F(DatabaseTest, CloseOfAClosedObjectIsRefused) {
  AcDbObject* layer = standin::objectOf(db.layerZero());
  // There is no opening to end, and the refused close must not leave the object looking open.
  EXPECT_NE(layer->close(), Acad::eOk);
  EXPECT_FALSE(layer->isReadEnabled());
}

TEST_F(DatabaseTest, NewObjectStaysWithItsCreatorUntilAdded) {
  AcDbFace* face = newFace();
  EXPECT_TRUE(face->isWriteEnabled());
  EXPECT_TRUE(face->objectId().isNull());
  // An object outside a database cannot be closed, since nothing would hold it afterwards. It
  // stays open for write, and its creator has to delete it.
  EXPECT_NE(face->close(), Acad::eOk);
  EXPECT_TRUE(face->isWriteEnabled());
  delete face;

  auto* record = new AcDbLayerTableRecord;
  EXPECT_NE(record->close(), Acad::eOk);
  // That the name can still be set shows that the refused close left the record open for write.
  EXPECT_EQ(record->setName(ACRX_T("Still open")), Acad::eOk);
  delete record;
}

TEST_F(DatabaseTest, AddedObjectIsResidentAndOpenUntilClosed) {
  auto* record = new AcDbLayerTableRecord;
  ASSERT_EQ(record->setName(ACRX_T("Steel")), Acad::eOk);
  AcDbLayerTable* table = openLayers(AcDb::kForWrite);
  AcDbObjectId id;
  ASSERT_EQ(table->add(id, record), Acad::eOk);
  EXPECT_EQ(table->close(), Acad::eOk);
  EXPECT_EQ(record->objectId(), id);
  EXPECT_EQ(record->ownerId(), db.layerTableId());
  // Closing the table did not close the record added through it: the record's opening is its own
  // and lasts until its own close.
  EXPECT_TRUE(record->isWriteEnabled());
  AcDbObject* again = nullptr;
  EXPECT_EQ(db.openObject(again, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  EXPECT_EQ(record->close(), Acad::eOk);
  EXPECT_EQ(db.openObject(again, id, AcDb::kForRead), Acad::eOk);
  // The table took over the very object it was given and made no copy. This holds for a layer
  // record; a closed face is kept in another form.
  EXPECT_EQ(again, record);
  EXPECT_EQ(again->close(), Acad::eOk);
}

TEST_F(DatabaseTest, MutatorsNeedTheObjectOpenForWrite) {
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));
  const AcDbObjectId faceId = append(newFace());

  AcDbLayerTable* layers = openLayers(AcDb::kForRead);
  auto* record = new AcDbLayerTableRecord;
  ASSERT_EQ(record->setName(ACRX_T("Copper")), Acad::eOk);
  EXPECT_EQ(layers->add(record), Acad::eNotOpenForWrite);
  // The null id shows that the table did not take the record, so deleting it is still up to this
  // test.
  EXPECT_TRUE(record->objectId().isNull());
  delete record;
  EXPECT_EQ(layers->close(), Acad::eOk);

  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, steel, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layer->setName(ACRX_T("Iron")), Acad::eNotOpenForWrite);
  EXPECT_EQ(nameOf(*layer), ACRX_T("Steel"));
  AcCmColor red;
  red.setRed(255);
  layer->setColor(red);
  // The colour read back tells whether the change was refused, as the result of setColor is not
  // looked at: still index 7, not red.
  EXPECT_EQ(layer->color().colorIndex(), 7);
  EXPECT_EQ(layer->close(), Acad::eOk);

  AcDbBlockTableRecord* modelSpace = openBlock(ACDB_MODEL_SPACE, AcDb::kForRead);
  AcDbFace* face = newFace();
  EXPECT_EQ(modelSpace->appendAcDbEntity(face), Acad::eNotOpenForWrite);
  EXPECT_TRUE(face->objectId().isNull());
  delete face;
  EXPECT_EQ(modelSpace->close(), Acad::eOk);

  AcDbFace* resident = nullptr;
  ASSERT_EQ(acdbOpenObject(resident, faceId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(resident->setLayer(ACRX_T("Steel")), Acad::eNotOpenForWrite);
  EXPECT_EQ(resident->setLayer(steel), Acad::eNotOpenForWrite);
  // Neither way of setting the layer, by name or by id, got through, although Steel is a layer of
  // this database.
  EXPECT_EQ(resident->layerId(), db.layerZero());
  EXPECT_EQ(resident->setVertexAt(0, AcGePoint3d(5, 5, 5)), Acad::eNotOpenForWrite);
  EXPECT_EQ(resident->makeEdgeInvisibleAt(0), Acad::eNotOpenForWrite);
  EXPECT_EQ(resident->makeEdgeVisibleAt(0), Acad::eNotOpenForWrite);
  AcGePoint3d corner;
  // Reading is allowed in this mode, and it shows that the refused calls changed neither corner
  // nor flag.
  EXPECT_EQ(resident->getVertexAt(0, corner), Acad::eOk);
  EXPECT_EQ(corner, AcGePoint3d(0, 0, 0));
  Adesk::Boolean visible = false;
  EXPECT_EQ(resident->isEdgeVisibleAt(0, visible), Acad::eOk);
  EXPECT_TRUE(visible);
  EXPECT_EQ(resident->close(), Acad::eOk);
}

} // namespace
