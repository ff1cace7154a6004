// Tests of the stand-in host's drawing database: a new drawing, the open and
// close discipline, symbol names, layers, faces, extents and ownership.
#include "standin/sdk/AcDb.h"
#include "standin/sdk/AcDbInternals.h"
#if STANDIN_RELEASE >= 17
#include "standin/sdk/AcString.h"
#endif

#include <gtest/gtest.h>

#include <string>

namespace {

using Name = std::basic_string<ACHAR>;

// Makes a database the working one for as long as it lives.
class WorkingDatabase : public AcDbHostApplicationServices {
public:
  // Keeps the pointer that was current, so that such objects can nest; they must end in the
  // reverse order of their making. The database is held by reference and has to outlive this
  // object.
  explicit WorkingDatabase(AcDbDatabase& database) : database_(database), previous_(s_pServices) {
    s_pServices = this;
  }
  // Puts back what was there before rather than null, so that an outer WorkingDatabase is in force
  // again after an inner one ends.
  ~WorkingDatabase() override { s_pServices = previous_; }
  AcDbDatabase* workingDatabase() const override { return &database_; }

private:
  AcDbDatabase& database_;
  AcDbHostApplicationServices* previous_;
};

// Keeps the working database unset for as long as it lives.
class NoHostServices {
public:
  // Takes away whatever services an earlier or enclosing scope left, so that a test of the missing
  // working database does not depend on what ran before it.
  NoHostServices() : previous_(s_pServices) { s_pServices = nullptr; }
  ~NoHostServices() { s_pServices = previous_; }

private:
  AcDbHostApplicationServices* previous_;
};

// Each test gets its own fixture object and so a fresh drawing. TearDown runs while db still
// lives, which lets it count the objects left open; a helper's result that is handed out open must
// therefore be closed by the test.
class DatabaseTest : public ::testing::Test {
protected:
  // Every test leaves everything closed.
  void TearDown() override { EXPECT_EQ(standin::openObjectCount(db), 0u); }

  // The table comes back open in the mode asked for, and closing it is the caller's part. Asking
  // for kForWrite while the test still holds the table open is refused.
  AcDbLayerTable* openLayers(AcDb::OpenMode mode) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db.getSymbolTable(table, mode), Acad::eOk);
    return table;
  }

  // The name is set before the add because a table refuses a record without one. Once added, the
  // record belongs to the database, so it is closed here and not deleted; the id is what the test
  // keeps.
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

  // The block table is closed again at once, and the record stays open for the caller: an open
  // record does not need its table open.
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
    // The block is opened for write here, so a test must not hold it open when it calls append.
    // Afterwards the database owns the entity, and the test reaches it through the id or the
    // resident pointer but must not delete it.
    AcDbBlockTableRecord* block = openBlock(blockName, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
    EXPECT_EQ(block->close(), Acad::eOk);
    EXPECT_EQ(entity->close(), Acad::eOk);
    return id;
  }

  // A triangle in the plane z = 0, on the heap because a database that takes it deletes it later.
  // It is open for write and in no database, so a test that does not get it appended has to delete
  // it.
  static AcDbFace* newFace() {
    return new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
  }

  // Turns the name into a string object, so that a comparison with a literal compares the
  // characters and not two pointers.
  static Name nameOf(const AcDbSymbolTableRecord& record) { return record.name(); }

  AcDbDatabase db;
};

TEST_F(DatabaseTest, NewDrawingHoldsLayerZeroAndBothSpaces) {
  AcDbLayerTable* layers = openLayers(AcDb::kForRead);
  // An assertion that ends the test, because the next line reads element 0, which an empty list
  // does not have.
  ASSERT_EQ(layers->recordIds().size(), 1u);
  EXPECT_EQ(layers->recordIds()[0], db.layerZero());
  AcDbObjectId zero;
  EXPECT_EQ(layers->getAt(ACRX_T("0"), zero), Acad::eOk);
  EXPECT_EQ(zero, db.layerZero());
  EXPECT_EQ(layers->close(), Acad::eOk);

  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, db.layerZero(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(nameOf(*layer), ACRX_T("0"));
  EXPECT_EQ(layer->color().colorMethod(), AcCmEntityColor::kByACI);
  EXPECT_EQ(layer->color().colorIndex(), 7);
  EXPECT_EQ(layer->ownerId(), db.layerTableId());
  EXPECT_EQ(layer->database(), &db);
  EXPECT_EQ(layer->close(), Acad::eOk);

  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db.getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(blocks->recordIds().size(), 2u);
  AcDbObjectId modelSpace, paperSpace;
  EXPECT_EQ(blocks->getAt(ACDB_MODEL_SPACE, modelSpace), Acad::eOk);
  EXPECT_EQ(blocks->getAt(ACDB_PAPER_SPACE, paperSpace), Acad::eOk);
  // The order of the ids is checked as well as their presence: model space comes first, paper
  // space second.
  EXPECT_EQ(blocks->recordIds()[0], modelSpace);
  EXPECT_EQ(blocks->recordIds()[1], paperSpace);
  EXPECT_EQ(modelSpace, db.modelSpaceId());
  EXPECT_EQ(blocks->close(), Acad::eOk);

  // A drawing without entities has an empty box, not a box of no size at the origin, which would
  // pull later extents towards (0, 0, 0).
  EXPECT_TRUE(db.extents().isEmpty());
}

// The null id can be asked like any other: it answers with no object, no database and handle 0.
// The ids of real objects must therefore have handles other than 0, and each leads to an object
// that names the same id.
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
    ASSERT_NE(standin::objectOf(id), nullptr);
    EXPECT_EQ(standin::objectOf(id)->objectId(), id);
  }
  EXPECT_NE(db.layerTableId().handle(), db.blockTableId().handle());
}

// A cast succeeds for the object's own class and for its bases, and gives null for a sibling or an
// unrelated class. The layer table is thus a symbol table too, but neither a block table nor a
// record.
TEST_F(DatabaseTest, ClassesAreKnownAtRunTime) {
  AcDbObject* table = standin::objectOf(db.layerTableId());
  EXPECT_NE(AcDbLayerTable::cast(table), nullptr);
  EXPECT_NE(AcDbSymbolTable::cast(table), nullptr);
  EXPECT_EQ(AcDbBlockTable::cast(table), nullptr);
  EXPECT_EQ(AcDbLayerTableRecord::cast(table), nullptr);
  EXPECT_EQ(table->isA(), AcDbLayerTable::desc());

  AcDbFace face;
  EXPECT_NE(AcDbEntity::cast(&face), nullptr);
  EXPECT_EQ(AcDbSymbolTableRecord::cast(&face), nullptr);
}

// One row of the open matrix: the mode an object is already open in, the mode asked for next, and
// the status of that second open.
struct SecondOpen {
  AcDb::OpenMode first;
  AcDb::OpenMode second;
  Acad::ErrorStatus expected;
};

TEST_F(DatabaseTest, SecondOpenOfAnOpenObject) {
  // Of the four pairs only read after read is shared. The refusal names the mode the object is
  // open in, not the one asked for, so both rows that begin with kForWrite expect
  // eWasOpenForWrite.
  const SecondOpen cases[] = {
      {AcDb::kForRead, AcDb::kForRead, Acad::eOk},
      {AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
      {AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
      {AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
  };
  for (const SecondOpen& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << ", second " << c.second);
    // Runs the pairs on a table and on a record, since both have to keep the same rule.
    for (const AcDbObjectId id : {db.layerTableId(), db.layerZero()}) {
      AcDbObject* first = nullptr;
      ASSERT_EQ(db.openObject(first, id, c.first), Acad::eOk);
      AcDbObject* second = nullptr;
      EXPECT_EQ(db.openObject(second, id, c.second), c.expected);
      // A shared open returns the same object and needs a close of its own; a refused one hands
      // back null and adds nothing to close.
      if (c.expected == Acad::eOk) {
        EXPECT_EQ(second, first);
        EXPECT_EQ(second->close(), Acad::eOk);
      } else {
        EXPECT_EQ(second, nullptr);
      }
      // The second attempt, granted or refused, must leave the first opener's mode as it was.
      // After the last close the object is not even readable.
      EXPECT_EQ(first->isWriteEnabled(), c.first == AcDb::kForWrite);
      EXPECT_EQ(first->close(), Acad::eOk);
      EXPECT_FALSE(first->isReadEnabled());
    }
  }
}

// Readers share one object but are counted: with two opens, the first close leaves it readable, a
// writer is still refused, and only the second close lets the writer in.
TEST_F(DatabaseTest, EveryReaderClosesBeforeAWriterOpens) {
  AcDbLayerTable* reader1 = openLayers(AcDb::kForRead);
  AcDbLayerTable* reader2 = openLayers(AcDb::kForRead);
  EXPECT_EQ(reader1, reader2);
  EXPECT_EQ(reader1->close(), Acad::eOk);
  EXPECT_TRUE(reader2->isReadEnabled());
  AcDbLayerTable* writer = nullptr;
  EXPECT_EQ(db.getSymbolTable(writer, AcDb::kForWrite), Acad::eWasOpenForRead);
  EXPECT_EQ(reader2->close(), Acad::eOk);
  EXPECT_EQ(db.getSymbolTable(writer, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(writer->isWriteEnabled());
  EXPECT_EQ(standin::openObjectCount(db), 1u);
  EXPECT_EQ(writer->close(), Acad::eOk);
}

TEST_F(DatabaseTest, OpenRefusals) {
  AcDbObject* object = nullptr;
  EXPECT_EQ(db.openObject(object, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
  AcDbDatabase other;
  EXPECT_EQ(db.openObject(object, other.layerZero(), AcDb::kForRead), Acad::eWrongDatabase);
  // The test asks only that kForNotify be refused and leaves open with which status. The null
  // check below covers all three refusals, as none may hand out an object.
  EXPECT_NE(db.openObject(object, db.layerZero(), AcDb::kForNotify), Acad::eOk);
  EXPECT_EQ(object, nullptr);

  // A record of the wrong class is closed again.
  AcDbBlockTableRecord* notABlock = nullptr;
  // The id is good and the object can be opened, but it is a layer where a block is wanted. Were
  // it left open after the class check, TearDown would count it and fail.
  EXPECT_EQ(acdbOpenObject(notABlock, db.layerZero(), AcDb::kForWrite), Acad::eInvalidInput);
  EXPECT_EQ(notABlock, nullptr);
}

TEST_F(DatabaseTest, CloseOfAClosedObjectIsRefused) {
  // objectOf reaches the object without opening it, so the close below meets an object that nobody
  // has open.
  AcDbObject* layer = standin::objectOf(db.layerZero());
  EXPECT_NE(layer->close(), Acad::eOk);
  EXPECT_FALSE(layer->isReadEnabled());
}

// A new object is open for write from its construction, and close refuses it while no database
// holds it. It stays usable after that refusal, and its creator still owns it and has to delete
// it.
TEST_F(DatabaseTest, NewObjectStaysWithItsCreatorUntilAdded) {
  AcDbFace* face = newFace();
  EXPECT_TRUE(face->isWriteEnabled());
  EXPECT_TRUE(face->objectId().isNull());
  EXPECT_NE(face->close(), Acad::eOk);
  EXPECT_TRUE(face->isWriteEnabled());
  delete face;

  auto* record = new AcDbLayerTableRecord;
  EXPECT_NE(record->close(), Acad::eOk);
  EXPECT_EQ(record->setName(ACRX_T("Still open")), Acad::eOk);
  delete record;
}

TEST_F(DatabaseTest, AddedObjectIsResidentAndOpenUntilClosed) {
  auto* record = new AcDbLayerTableRecord;
  ASSERT_EQ(record->setName(ACRX_T("Steel")), Acad::eOk);
  AcDbLayerTable* table = openLayers(AcDb::kForWrite);
  AcDbObjectId id;
  ASSERT_EQ(table->add(id, record), Acad::eOk);
  // The table is closed before the record on purpose: the record's open state is its own and
  // outlasts that of the table.
  EXPECT_EQ(table->close(), Acad::eOk);
  EXPECT_EQ(record->objectId(), id);
  EXPECT_EQ(record->ownerId(), db.layerTableId());
  EXPECT_TRUE(record->isWriteEnabled());
  AcDbObject* again = nullptr;
  // Adding does not close the record. Its creator's write access continues, so even a reader is
  // refused until the creator's own close.
  EXPECT_EQ(db.openObject(again, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  EXPECT_EQ(record->close(), Acad::eOk);
  EXPECT_EQ(db.openObject(again, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(again, record);
  EXPECT_EQ(again->close(), Acad::eOk);
}

// Goes through a table, a layer, a block and an entity, each open for read only. Every change is
// refused, and the state read afterwards shows that the refusal came before anything was altered.
TEST_F(DatabaseTest, MutatorsNeedTheObjectOpenForWrite) {
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));
  const AcDbObjectId faceId = append(newFace());

  AcDbLayerTable* layers = openLayers(AcDb::kForRead);
  auto* record = new AcDbLayerTableRecord;
  ASSERT_EQ(record->setName(ACRX_T("Copper")), Acad::eOk);
  EXPECT_EQ(layers->add(record), Acad::eNotOpenForWrite);
  EXPECT_TRUE(record->objectId().isNull());
  // The refused add took no ownership, as the null id shows, so the record is still the test's to
  // delete.
  delete record;
  EXPECT_EQ(layers->close(), Acad::eOk);

  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, steel, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layer->setName(ACRX_T("Iron")), Acad::eNotOpenForWrite);
  EXPECT_EQ(nameOf(*layer), ACRX_T("Steel"));
  AcCmColor red;
  red.setRed(255);
  // No status is checked here, so the colour itself is the proof: index 7 is still there, while
  // the red true colour would report index 0.
  layer->setColor(red);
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
  // The Steel layer exists in this database, by name and by id, so the open mode is the one thing
  // left that can cause the refusal.
  EXPECT_EQ(resident->setLayer(ACRX_T("Steel")), Acad::eNotOpenForWrite);
  EXPECT_EQ(resident->setLayer(steel), Acad::eNotOpenForWrite);
  EXPECT_EQ(resident->layerId(), db.layerZero());
  EXPECT_EQ(resident->setVertexAt(0, AcGePoint3d(5, 5, 5)), Acad::eNotOpenForWrite);
  EXPECT_EQ(resident->makeEdgeInvisibleAt(0), Acad::eNotOpenForWrite);
  EXPECT_EQ(resident->makeEdgeVisibleAt(0), Acad::eNotOpenForWrite);
  AcGePoint3d corner;
  EXPECT_EQ(resident->getVertexAt(0, corner), Acad::eOk);
  EXPECT_EQ(corner, AcGePoint3d(0, 0, 0));
  Adesk::Boolean visible = false;
  EXPECT_EQ(resident->isEdgeVisibleAt(0, visible), Acad::eOk);
  EXPECT_TRUE(visible);
  EXPECT_EQ(resident->close(), Acad::eOk);
}

TEST_F(DatabaseTest, NamesMatchWhateverTheCaseOfAsciiLetters) {
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));
  AcDbLayerTable* layers = openLayers(AcDb::kForWrite);
  for (const ACHAR* spelling : {ACRX_T("Steel"), ACRX_T("STEEL"), ACRX_T("steel"),
                                ACRX_T("sTeEl")}) {
    SCOPED_TRACE(testing::Message() << spelling);
    EXPECT_TRUE(layers->has(spelling));
    AcDbObjectId id;
    EXPECT_EQ(layers->getAt(spelling, id), Acad::eOk);
    EXPECT_EQ(id, steel);
  }
  // The match is on the whole name: a trailing space is not trimmed, and a leading part is not
  // enough.
  EXPECT_FALSE(layers->has(ACRX_T("Steel ")));
  EXPECT_FALSE(layers->has(ACRX_T("Stee")));
  EXPECT_FALSE(layers->has(ACRX_T("")));
  // has takes a name or an id, so the cast is needed to choose the name version for a null
  // argument.
  EXPECT_FALSE(layers->has(static_cast<const ACHAR*>(nullptr)));
  AcDbObjectId id;
  EXPECT_EQ(layers->getAt(ACRX_T("Bronze"), id), Acad::eKeyNotFound);
  EXPECT_TRUE(id.isNull());

  // Letters beyond ASCII keep their case.
  auto* upper = new AcDbLayerTableRecord;
  ASSERT_EQ(upper->setName(ACRX_T("\u00C9tain")), Acad::eOk);
  EXPECT_EQ(layers->add(upper), Acad::eOk);
  EXPECT_EQ(upper->close(), Acad::eOk);
  // Only the letters A to Z are folded. The small accented letter is another name than the capital
  // one, while the next line matches because just its ASCII letters differ from the name added.
  EXPECT_FALSE(layers->has(ACRX_T("\u00E9tain")));
  EXPECT_TRUE(layers->has(ACRX_T("\u00C9TAIN")));

  auto* duplicate = new AcDbLayerTableRecord;
  ASSERT_EQ(duplicate->setName(ACRX_T("STEEL")), Acad::eOk);
  // The duplicate check folds case as the lookup does, otherwise STEEL and Steel would be two
  // records that one name finds.
  EXPECT_EQ(layers->add(duplicate), Acad::eDuplicateRecordName);
  EXPECT_TRUE(duplicate->objectId().isNull());
  delete duplicate;
  // Layer 0, Steel and the accented name make three; the refused duplicate is not among them.
  EXPECT_EQ(layers->recordIds().size(), 3u);
  EXPECT_EQ(layers->close(), Acad::eOk);
}

// Membership goes by the record's own table and database: a block record, the layer table itself
// and the null id are not layers of this table, and neither is layer zero of another drawing.
TEST_F(DatabaseTest, HasByIdKnowsTheTableOfEachRecord) {
  AcDbLayerTable* layers = openLayers(AcDb::kForRead);
  EXPECT_TRUE(layers->has(db.layerZero()));
  EXPECT_FALSE(layers->has(db.modelSpaceId()));
  EXPECT_FALSE(layers->has(db.layerTableId()));
  EXPECT_FALSE(layers->has(AcDbObjectId::kNull));
  AcDbDatabase other;
  EXPECT_FALSE(layers->has(other.layerZero()));
  EXPECT_EQ(layers->close(), Acad::eOk);
}

// A name and whether it is accepted; the second test that uses it means accepted as a block's
// name.
struct NameCase {
  Name name;
  bool valid;
};

TEST(DatabaseNames, ValidAndInvalidNames) {
  std::vector<NameCase> cases = {
      {ACRX_T("stl_layer"), true},
      {ACRX_T("with space"), true},
      {ACRX_T("dots.and-dashes"), true},
      {ACRX_T("\u00E9tain"), true},
      {ACRX_T(""), false},
      {Name(255, ACRX_T('x')), true},
      {Name(256, ACRX_T('x')), false},
  };
  // Each of the 13 forbidden characters is tried between two letters and alone, which adds 26
  // cases to the 7 above. A check that looked only at the first character, or only past it, would
  // miss one of the two.
  for (const ACHAR forbidden : Name(ACRX_T("<>/\\\":;?*|,=`"))) {
    cases.push_back({Name(ACRX_T("a")) + forbidden + ACRX_T("b"), false});
    cases.push_back({Name(1, forbidden), false});
  }
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.name << "\", " << c.name.size() << " units");
    EXPECT_EQ(AcDbSymbolTableRecord::isValidName(c.name.c_str()), c.valid);
    AcDbLayerTableRecord record;
    // A known good name goes in first, so that a refused setName can be seen to keep the old name
    // instead of clearing it or storing part of the new one.
    ASSERT_EQ(record.setName(ACRX_T("before")), Acad::eOk);
    EXPECT_EQ(record.setName(c.name.c_str()), c.valid ? Acad::eOk : Acad::eInvalidInput);
    EXPECT_EQ(record.name(), c.valid ? c.name : Name(ACRX_T("before")));
  }
  EXPECT_FALSE(AcDbSymbolTableRecord::isValidName(nullptr));
  AcDbLayerTableRecord record;
  EXPECT_EQ(record.setName(nullptr), Acad::eInvalidInput);
}

TEST(DatabaseNames, OnlyABlockNameMayBeginWithAStar) {
  // The star counts towards the limit of 255: a star and 254 letters pass, a star and 255 are 256
  // units and do not. Something must follow the star, and the rest obeys the usual rules, so a
  // second star or a bar is refused.
  const NameCase cases[] = {
      {ACRX_T("*U1"), true},           {ACRX_T("*Model_Space"), true},
      {Name(ACRX_T("*")) + Name(254, ACRX_T('x')), true},
      {Name(ACRX_T("*")) + Name(255, ACRX_T('x')), false},
      {ACRX_T("*"), false},            {ACRX_T("**U"), false},
      {ACRX_T("U*"), false},           {ACRX_T("*U|1"), false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.name << "\"");
    AcDbBlockTableRecord block;
    EXPECT_EQ(block.setName(c.name.c_str()), c.valid ? Acad::eOk : Acad::eInvalidInput);
    // The same names, including those valid for a block, are all refused for a layer: the
    // exception belongs to block records alone.
    AcDbLayerTableRecord layer;
    EXPECT_EQ(layer.setName(c.name.c_str()), Acad::eInvalidInput);
  }
}

TEST_F(DatabaseTest, AddRefusesWhatATableCannotHold) {
  AcDbLayerTable* layers = openLayers(AcDb::kForWrite);
  EXPECT_EQ(layers->add(static_cast<AcDbLayerTableRecord*>(nullptr)), Acad::eNullObjectPointer);

  auto* unnamed = new AcDbLayerTableRecord;
  // A fresh record has an empty name, which is not a valid one, so the add fails and the record
  // remains the test's to delete.
  EXPECT_EQ(layers->add(unnamed), Acad::eInvalidInput);
  EXPECT_TRUE(unnamed->objectId().isNull());
  delete unnamed;

  AcDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(acdbOpenObject(zero, db.layerZero(), AcDb::kForWrite), Acad::eOk);
  // A record that lives in a database cannot be added again, whether to its own table or, below,
  // to another drawing's. Both answers are eAlreadyInDb, and both tables are open for write, so
  // the mode is not the cause.
  EXPECT_EQ(layers->add(zero), Acad::eAlreadyInDb);
  AcDbDatabase other;
  AcDbLayerTable* otherLayers = nullptr;
  ASSERT_EQ(other.getSymbolTable(otherLayers, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(otherLayers->add(zero), Acad::eAlreadyInDb);
  EXPECT_EQ(otherLayers->close(), Acad::eOk);
  EXPECT_EQ(zero->close(), Acad::eOk);

  EXPECT_EQ(layers->recordIds().size(), 1u);
  EXPECT_EQ(layers->close(), Acad::eOk);
}

TEST_F(DatabaseTest, RenamingAResidentRecordMovesItInTheIndex) {
  const AcDbObjectId id = addLayer(ACRX_T("Steel"));
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(record->setName(ACRX_T("Iron")), Acad::eOk);
  // A change of case only: the folded name is already in the index, but it is this record's own
  // entry, so it must not count as a duplicate. The new spelling is stored.
  EXPECT_EQ(record->setName(ACRX_T("IRON")), Acad::eOk);
  EXPECT_EQ(nameOf(*record), ACRX_T("IRON"));
  // Layer 0 holds this name, so the rename is refused; the invalid name after it is too. Both
  // leave IRON as the name.
  EXPECT_EQ(record->setName(ACRX_T("0")), Acad::eDuplicateRecordName);
  EXPECT_EQ(record->setName(ACRX_T("a|b")), Acad::eInvalidInput);
  EXPECT_EQ(nameOf(*record), ACRX_T("IRON"));
  EXPECT_EQ(record->close(), Acad::eOk);

  AcDbLayerTable* layers = openLayers(AcDb::kForRead);
  // The index has to follow the rename: the old name finds nothing, the new one finds the same id,
  // and layer 0 is still found after the refused attempt to take its name.
  EXPECT_FALSE(layers->has(ACRX_T("Steel")));
  AcDbObjectId found;
  EXPECT_EQ(layers->getAt(ACRX_T("iron"), found), Acad::eOk);
  EXPECT_EQ(found, id);
  EXPECT_EQ(layers->getAt(ACRX_T("0"), found), Acad::eOk);
  EXPECT_EQ(found, db.layerZero());
  EXPECT_EQ(layers->recordIds().size(), 2u);
  EXPECT_EQ(layers->close(), Acad::eOk);
}

TEST_F(DatabaseTest, NewLayerKeepsItsNameAndColour) {
  // The name and colour are set before the add, while no database knows the record, and must still
  // be there when the layer is opened again through its id.
  auto* record = new AcDbLayerTableRecord;
  EXPECT_EQ(record->color().colorIndex(), 7);
  ASSERT_EQ(record->setName(ACRX_T("stl_layer")), Acad::eOk);
  AcCmColor red;
  red.setRed(255);
  record->setColor(red);
  AcDbLayerTable* layers = openLayers(AcDb::kForWrite);
  AcDbObjectId id;
  ASSERT_EQ(layers->add(id, record), Acad::eOk);
  EXPECT_EQ(record->close(), Acad::eOk);
  EXPECT_EQ(layers->close(), Acad::eOk);

  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
  const ACHAR* name = nullptr;
  EXPECT_EQ(layer->getName(name), Acad::eOk);
  EXPECT_EQ(Name(name), ACRX_T("stl_layer"));
  EXPECT_EQ(layer->color(), red);
  EXPECT_EQ(layer->color().colorMethod(), AcCmEntityColor::kByColor);
  EXPECT_EQ(layer->close(), Acad::eOk);
}

TEST_F(DatabaseTest, LayerOfAResidentEntityComesFromItsDatabase) {
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));
  const AcDbObjectId faceId = append(newFace());
  AcDbDatabase working;
  // The working database is deliberately not the face's own. It has no Steel layer, so eOk below
  // can only come from a search in the database the face lives in.
  const WorkingDatabase services(working);

  AcDbFace* face = nullptr;
  ASSERT_EQ(acdbOpenObject(face, faceId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(face->setLayer(ACRX_T("STEEL")), Acad::eOk);
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  // A layer id is refused when it comes from another database, when it names something other than
  // a layer, and when it is null, each with a status of its own. Steel must survive all of these
  // and the failed name lookup above.
  EXPECT_EQ(face->setLayer(working.layerZero()), Acad::eWrongDatabase);
  EXPECT_EQ(face->setLayer(db.modelSpaceId()), Acad::eInvalidInput);
  EXPECT_EQ(face->setLayer(AcDbObjectId::kNull), Acad::eNullObjectId);
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(db.layerZero()), Acad::eOk);
  EXPECT_EQ(face->layerId(), db.layerZero());
  EXPECT_EQ(face->close(), Acad::eOk);
}

TEST_F(DatabaseTest, LayerOfANewEntityComesFromTheWorkingDatabase) {
  // Declared before the face is made, so that the name lookup has a database to search: a new
  // entity belongs to none.
  const WorkingDatabase services(db);
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));

  AcDbFace* face = newFace();
#if STANDIN_RELEASE >= 17
  // Release 17 and later are called with one more argument than earlier ones, hence the two
  // branches; the outcome expected is the same.
  EXPECT_EQ(face->setLayer(ACRX_T("steel"), true, false), Acad::eOk);
#else
  EXPECT_EQ(face->setLayer(ACRX_T("steel"), true), Acad::eOk);
#endif
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  EXPECT_EQ(face->layerId(), steel);
  append(face);
  // The append keeps a layer chosen beforehand; it fills in layer zero only for an entity that has
  // none.
  EXPECT_EQ(face->layerId(), steel);
}

TEST_F(DatabaseTest, EntityWithoutALayerGetsLayerZero) {
  AcDbFace* face = newFace();
  {
    const WorkingDatabase services(db);
    // A failed lookup must not fall back to layer 0 by itself: the layer stays null until the
    // append supplies one.
    EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  }
  EXPECT_TRUE(face->layerId().isNull());
  append(face);
  EXPECT_EQ(face->layerId(), db.layerZero());
}

TEST_F(DatabaseTest, NewEntityNeedsAWorkingDatabaseForItsLayerName) {
  const NoHostServices noServices;
  AcDbFace face;
  // Layer 0 exists in every new drawing, the fixture's db included, yet the answer is eNoDatabase
  // and not eOk: without services there is nowhere to look.
  EXPECT_EQ(face.setLayer(ACRX_T("0")), Acad::eNoDatabase);
  EXPECT_TRUE(face.layerId().isNull());
}

TEST_F(DatabaseTest, AppendRefusesWhatABlockCannotTake) {
  AcDbBlockTableRecord* modelSpace = openBlock(ACDB_MODEL_SPACE, AcDb::kForWrite);
  EXPECT_EQ(modelSpace->appendAcDbEntity(nullptr), Acad::eNullObjectPointer);

  AcDbDatabase other;
  AcDbFace* foreign = newFace();
  // An unattached face accepts a layer of whichever database; the conflict shows when a block of a
  // different database is to take it. The append then fails as a whole, leaving both ids null and
  // the face to its creator.
  EXPECT_EQ(foreign->setLayer(other.layerZero()), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(modelSpace->appendAcDbEntity(id, foreign), Acad::eWrongDatabase);
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(foreign->objectId().isNull());
  delete foreign;

  AcDbFace* face = newFace();
  ASSERT_EQ(modelSpace->appendAcDbEntity(id, face), Acad::eOk);
  // The first append succeeded, so this one meets a resident entity. The count of 1 shows that it
  // was not listed twice.
  EXPECT_EQ(modelSpace->appendAcDbEntity(face), Acad::eAlreadyInDb);
  EXPECT_EQ(modelSpace->entityIds().size(), 1u);
  EXPECT_EQ(face->close(), Acad::eOk);
  EXPECT_EQ(modelSpace->close(), Acad::eOk);

  // A block record that is in no database cannot give an entity an id, so it refuses even a good
  // face, which the test then deletes.
  AcDbBlockTableRecord loose;
  AcDbFace* orphan = newFace();
  EXPECT_EQ(loose.appendAcDbEntity(orphan), Acad::eNoDatabase);
  delete orphan;
}

TEST_F(DatabaseTest, AppendedEntityBelongsToTheBlock) {
  const AcDbObjectId first = append(newFace());
  const AcDbObjectId second = append(newFace());
  EXPECT_NE(first, second);
  AcDbBlockTableRecord* modelSpace = openBlock(ACDB_MODEL_SPACE, AcDb::kForRead);
  // Entities are listed in the order they were appended. The owner is the block record, not the
  // database or the block table.
  ASSERT_EQ(modelSpace->entityIds().size(), 2u);
  EXPECT_EQ(modelSpace->entityIds()[0], first);
  EXPECT_EQ(modelSpace->entityIds()[1], second);
  EXPECT_EQ(standin::objectOf(first)->ownerId(), modelSpace->objectId());
  EXPECT_EQ(first.database(), &db);
  EXPECT_EQ(modelSpace->close(), Acad::eOk);
}

TEST(DatabaseFace, ThreeCornerFaceRepeatsItsThirdCorner) {
  const AcGePoint3d p0(1, 2, 3), p1(4, 5, 6), p2(7, 8, 9), p3(-1, -2, -3);
  // The four booleans are the edge flags for indices 0 to 3. The two faces get opposite patterns,
  // so flags that were shifted or inverted would show in the loop.
  const AcDbFace three(p0, p1, p2, true, false, true, false);
  const AcDbFace four(p0, p1, p2, p3, false, true, false, true);
  const AcGePoint3d threeCorners[] = {p0, p1, p2, p2};
  const AcGePoint3d fourCorners[] = {p0, p1, p2, p3};
  for (Adesk::UInt16 i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "corner " << i);
    AcGePoint3d corner;
    EXPECT_EQ(three.getVertexAt(i, corner), Acad::eOk);
    EXPECT_EQ(corner, threeCorners[i]);
    EXPECT_EQ(four.getVertexAt(i, corner), Acad::eOk);
    EXPECT_EQ(corner, fourCorners[i]);
    Adesk::Boolean visible;
    EXPECT_EQ(three.isEdgeVisibleAt(i, visible), Acad::eOk);
    EXPECT_EQ(visible, i % 2 == 0);
    EXPECT_EQ(four.isEdgeVisibleAt(i, visible), Acad::eOk);
    EXPECT_EQ(visible, i % 2 == 1);
  }
  AcGePoint3d corner;
  Adesk::Boolean visible;
  // Index 3 is valid even for a face made of three corners; 4 is the first index past the end for
  // both questions.
  EXPECT_EQ(three.getVertexAt(4, corner), Acad::eInvalidInput);
  EXPECT_EQ(three.isEdgeVisibleAt(4, visible), Acad::eInvalidInput);
}

TEST(DatabaseFace, FlagsDefaultToVisibleAndCanChange) {
  AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
  for (Adesk::UInt16 i = 0; i < 4; ++i) {
    Adesk::Boolean visible = false;
    EXPECT_EQ(face.isEdgeVisibleAt(i, visible), Acad::eOk);
    EXPECT_TRUE(visible);
  }
  // One flag is switched off and on again, read back after each step, so that a setter that did
  // nothing could not pass.
  EXPECT_EQ(face.makeEdgeInvisibleAt(2), Acad::eOk);
  Adesk::Boolean visible = true;
  face.isEdgeVisibleAt(2, visible);
  EXPECT_FALSE(visible);
  EXPECT_EQ(face.makeEdgeVisibleAt(2), Acad::eOk);
  face.isEdgeVisibleAt(2, visible);
  EXPECT_TRUE(visible);
  EXPECT_EQ(face.makeEdgeVisibleAt(4), Acad::eInvalidInput);
  EXPECT_EQ(face.makeEdgeInvisibleAt(4), Acad::eInvalidInput);

  EXPECT_EQ(face.setVertexAt(3, AcGePoint3d(2, 2, 2)), Acad::eOk);
  AcGePoint3d corner;
  face.getVertexAt(3, corner);
  EXPECT_EQ(corner, AcGePoint3d(2, 2, 2));
  EXPECT_EQ(face.setVertexAt(4, corner), Acad::eInvalidInput);

  AcDbExtents extents;
  EXPECT_EQ(face.getGeomExtents(extents), Acad::eOk);
  // The maximum comes from the moved fourth corner; the three original ones reach just (1, 1, 0).
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(2, 2, 2));
}

TEST(DatabaseExtents, BoxGrowsByPointsAndBoxes) {
  AcDbExtents box;
  EXPECT_TRUE(box.isEmpty());
  AcDbExtents empty;
  // An empty box has no corners to contribute. Merging it must leave the box empty, or the first
  // real point would be joined to a corner that nobody added.
  box.addExt(empty);
  EXPECT_TRUE(box.isEmpty());
  box.addPoint(AcGePoint3d(1, -2, 3));
  EXPECT_FALSE(box.isEmpty());
  EXPECT_EQ(box.minPoint(), AcGePoint3d(1, -2, 3));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, -2, 3));
  AcDbExtents other;
  other.addPoint(AcGePoint3d(-1, 5, 3));
  box.addExt(other);
  // Minimum and maximum are taken per axis: x from 1 and -1, y from -2 and 5, z from 3 and 3,
  // giving (-1, -2, 3) and (1, 5, 3).
  EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -2, 3));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 5, 3));
}

TEST_F(DatabaseTest, ModelSpaceExtentsGrowWithEachEntity) {
  append(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 2)));
  EXPECT_EQ(db.extmin(), AcGePoint3d(0, 0, 0));
  // The maximum combines x = 1 from the second corner with y = 1 and z = 2 from the third.
  EXPECT_EQ(db.extmax(), AcGePoint3d(1, 1, 2));
  append(new AcDbFace(AcGePoint3d(-3, 0.5, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, -1)));
  // The second face brings x down to -3 and z down to -1. Its largest y, 0.5, is below the 1
  // already reached, so the maximum does not move.
  EXPECT_EQ(db.extmin(), AcGePoint3d(-3, 0, -1));
  EXPECT_EQ(db.extmax(), AcGePoint3d(1, 1, 2));

  // This face reaches 60 in x, but it lies in paper space, and the drawing's extents follow model
  // space alone.
  append(new AcDbFace(AcGePoint3d(50, 50, 50), AcGePoint3d(60, 0, 0), AcGePoint3d(0, 0, 0)),
         ACDB_PAPER_SPACE);
  EXPECT_EQ(db.extmax(), AcGePoint3d(1, 1, 2));
}

TEST(DatabaseView, ActiveViewIsKept) {
  AcDbDatabase db;
  AcDbViewState view;
  view.center.set(1, 2, 0);
  view.height = 4;
  view.width = 5;
  db.setActiveView(view);
  EXPECT_EQ(db.activeView().center, AcGePoint3d(1, 2, 0));
  EXPECT_EQ(db.activeView().height, 4);
  EXPECT_EQ(db.activeView().width, 5);
}

// An entity that counts its living instances.
class CountedEntity : public AcDbEntity {
public:
  // The constructor and destructor keep the static count in step, so the test can see whether the
  // database really destroyed what it took.
  CountedEntity() { ++living; }
  ~CountedEntity() override { --living; }
  // Reports a failure instead of a box, which makes this class also the example of an entity
  // without extents.
  Acad::ErrorStatus getGeomExtents(AcDbExtents&) const override { return Acad::eInvalidInput; }
  static int living;
};
// Shared by all instances and never reset, so the test relies on each instance being destroyed to
// get back to 0.
int CountedEntity::living = 0;

TEST(DatabaseOwnership, DatabaseDeletesEveryResidentObject) {
  {
    // The database lives in an inner block, so that its destructor has run before the count is
    // read the last time. The entities are closed and never deleted by the test.
    AcDbDatabase db;
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* modelSpace = nullptr;
    ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite), Acad::eOk);
    blocks->close();
    for (int i = 0; i < 3; ++i) {
      auto* entity = new CountedEntity;
      EXPECT_EQ(modelSpace->appendAcDbEntity(entity), Acad::eOk);
      entity->close();
    }
    modelSpace->close();
    EXPECT_EQ(CountedEntity::living, 3);
    // An entity without extents leaves them as they were.
    EXPECT_TRUE(db.extents().isEmpty());
  }
  EXPECT_EQ(CountedEntity::living, 0);
}

TEST(DatabaseColor, DefaultIsBlackTrueColour) {
  const AcCmColor color;
  // The default is a true colour of three zero components, not an index colour, so the index 0 it
  // reports does not mean that index 0 was set.
  EXPECT_EQ(color.colorMethod(), AcCmEntityColor::kByColor);
  EXPECT_EQ(color.red(), 0);
  EXPECT_EQ(color.green(), 0);
  EXPECT_EQ(color.blue(), 0);
  EXPECT_EQ(color.colorIndex(), 0);
}

TEST(DatabaseColor, ComponentsMakeATrueColour) {
  AcCmColor color;
  ASSERT_EQ(color.setColorIndex(3), Acad::eOk);
  // Setting one component turns an index colour into a true colour. The other two begin at 0
  // instead of taking values from index 3, and the index reads 0 afterwards.
  EXPECT_EQ(color.setRed(255), Acad::eOk);
  EXPECT_EQ(color.colorMethod(), AcCmEntityColor::kByColor);
  EXPECT_EQ(color.red(), 255);
  EXPECT_EQ(color.green(), 0);
  EXPECT_EQ(color.blue(), 0);
  EXPECT_EQ(color.colorIndex(), 0);
  color.setGreen(10);
  color.setBlue(20);
  EXPECT_EQ(color.green(), 10);
  EXPECT_EQ(color.blue(), 20);

  // The same components set in the opposite order compare equal; a difference of one in blue alone
  // is enough to make them unequal.
  AcCmColor same;
  same.setBlue(20);
  same.setGreen(10);
  same.setRed(255);
  EXPECT_TRUE(same == color);
  same.setBlue(21);
  EXPECT_FALSE(same == color);
}

TEST(DatabaseColor, IndexColours) {
  // Both ends of the accepted range, 0 and 256, are tried with values between them; 257 below is
  // the first one refused, and the colour then keeps its index 5.
  for (const Adesk::UInt16 index : {0, 1, 7, 255, 256}) {
    AcCmColor color;
    EXPECT_EQ(color.setColorIndex(index), Acad::eOk);
    EXPECT_EQ(color.colorMethod(), AcCmEntityColor::kByACI);
    EXPECT_EQ(color.colorIndex(), index);
  }
  AcCmColor color;
  color.setColorIndex(5);
  EXPECT_EQ(color.setColorIndex(257), Acad::eInvalidInput);
  EXPECT_EQ(color.colorIndex(), 5);

  // The red of 9 set before the index must not linger in the comparison: two colours of index 5
  // are equal whatever components they had earlier.
  AcCmColor withLeftovers;
  withLeftovers.setRed(9);
  withLeftovers.setColorIndex(5);
  EXPECT_TRUE(withLeftovers == color);
  EXPECT_FALSE(AcCmColor() == color);
}

TEST(DatabaseStatus, StatusesHaveTheirNames) {
  EXPECT_STREQ(acadErrorStatusName(Acad::eOk), "eOk");
  EXPECT_STREQ(acadErrorStatusName(Acad::eKeyNotFound), "eKeyNotFound");
  // The text is the enumerator's own name, prefix included and without the scope.
  EXPECT_STREQ(acadErrorStatusName(Acad::eDuplicateKey), "eDuplicateKey");
}

TEST(DatabaseGeometry, PointsAndOrigin) {
  EXPECT_EQ(AcGePoint3d::kOrigin, AcGePoint3d(0, 0, 0));
  AcGePoint3d point;
  EXPECT_EQ(point, AcGePoint3d::kOrigin);
  // The coordinates are compared exactly, so they must be stored as doubles unchanged: 1e300 would
  // not fit in a float.
  point.set(1.5, -2, 1e300);
  EXPECT_EQ(point.x, 1.5);
  EXPECT_EQ(point.y, -2);
  EXPECT_EQ(point.z, 1e300);
}

#if STANDIN_RELEASE >= 17
TEST(DatabaseString, HoldsWideTextWithItsNarrowForm) {
  struct Case {
    const char* narrow;
    const wchar_t* wide;
  };
  // The narrow form is UTF-8: the third text has 10 bytes but 7 wide characters. The byte FF,
  // which is not UTF-8, becomes the unit DCFF, and the wide text turns back into the same byte, so
  // nothing is lost either way.
  const Case cases[] = {
      {"", L""},
      {"stl_layer", L"stl_layer"},
      {"\xC3\xA9tain \xE2\x82\xAC", L"\u00E9tain \u20AC"},
      {"bad\xFFz", L"bad\xDCFFz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.narrow);
    const AcString fromNarrow(c.narrow);
    EXPECT_STREQ(fromNarrow.kwszPtr(), c.wide);
    EXPECT_STREQ(fromNarrow.kszPtr(), c.narrow);
    // The length counts wide characters, not bytes: 7 for the third case, not 10.
    EXPECT_EQ(fromNarrow.length(), std::wstring(c.wide).size());
    EXPECT_EQ(fromNarrow.isEmpty(), *c.wide == 0);
    const AcString fromWide(c.wide);
    EXPECT_STREQ(fromWide.kwszPtr(), c.wide);
    EXPECT_STREQ(fromWide.kszPtr(), c.narrow);
  }
}

TEST(DatabaseString, AssignReplacesBothForms) {
  AcString text;
  EXPECT_TRUE(text.isEmpty());
  EXPECT_STREQ(text.kszPtr(), "");
  EXPECT_STREQ(text.kwszPtr(), L"");
  text.assign("first");
  // Asking twice with no assignment between must give the same pointer, so a pointer already
  // handed out is not invalidated by a further question.
  const char* narrow = text.kszPtr();
  EXPECT_EQ(text.kszPtr(), narrow);
  // Assigning wide text has to replace the narrow form already asked for, or the next line would
  // still read "first". The length is 8 wide characters, though the narrow form takes 9 bytes.
  text.assign(L"second \u00E9");
  EXPECT_STREQ(text.kszPtr(), "second \xC3\xA9");
  EXPECT_EQ(text.length(), 8u);
  // A null text counts as an empty one and clears what was there; the cast chooses between the
  // narrow and the wide version of assign.
  text.assign(static_cast<const char*>(nullptr));
  EXPECT_TRUE(text.isEmpty());
}
#endif

} // namespace
