// Tests of the symbol tables and their records: names, layers, blocks.
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how a symbol table finds its records by name, which names a record accepts, and how a
// block lists its entities. A record is named first and then added, which gives it an id and
// enters its name in the table's index; a later rename has to move that entry. Names are compared
// with ASCII letters folded, both in lookups and when duplicates are refused. When a table or
// block refuses an object, the object keeps a null id and stays with the caller, who deletes it.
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
  // The whole name has to match: one space more or one letter less is a miss. Empty and null names
  // are answered with false.
  EXPECT_FALSE(layers->has(ACRX_T("Steel ")));
  EXPECT_FALSE(layers->has(ACRX_T("Stee")));
  EXPECT_FALSE(layers->has(ACRX_T("")));
  // The cast says which has is meant, the one by name, since there is another by id.
  EXPECT_FALSE(layers->has(static_cast<const ACHAR*>(nullptr)));
  AcDbObjectId id;
  EXPECT_EQ(layers->getAt(ACRX_T("Bronze"), id), Acad::eKeyNotFound);
  EXPECT_TRUE(id.isNull());

  // Letters beyond ASCII keep their case.
  auto* upper = new AcDbLayerTableRecord;
  ASSERT_EQ(upper->setName(ACRX_T("\u00C9tain")), Acad::eOk);
  EXPECT_EQ(layers->add(upper), Acad::eOk);
  EXPECT_EQ(upper->close(), Acad::eOk);
  EXPECT_FALSE(layers->has(ACRX_T("\u00E9tain")));
  EXPECT_TRUE(layers->has(ACRX_T("\u00C9TAIN")));

  auto* duplicate = new AcDbLayerTableRecord;
  ASSERT_EQ(duplicate->setName(ACRX_T("STEEL")), Acad::eOk);
  // Adding folds case as the lookup does, so STEEL collides with Steel.
  EXPECT_EQ(layers->add(duplicate), Acad::eDuplicateRecordName);
  EXPECT_TRUE(duplicate->objectId().isNull());
  delete duplicate;
  EXPECT_EQ(layers->recordIds().size(), 3u);
  EXPECT_EQ(layers->close(), Acad::eOk);
}

TEST_F(DatabaseTest, HasByIdKnowsTheTableOfEachRecord) {
  AcDbLayerTable* layers = openLayers(AcDb::kForRead);
  EXPECT_TRUE(layers->has(db.layerZero()));
  EXPECT_FALSE(layers->has(db.modelSpaceId()));
  // The table is not one of its own records, so its own id is refused like that of a block.
  EXPECT_FALSE(layers->has(db.layerTableId()));
  EXPECT_FALSE(layers->has(AcDbObjectId::kNull));
  AcDbDatabase other;
  // The layer has the same name and role in its own drawing, but it is not a record of this table.
  EXPECT_FALSE(layers->has(other.layerZero()));
  EXPECT_EQ(layers->close(), Acad::eOk);
}

struct NameCase {
  Name name;
  bool valid;
};

TEST(DatabaseNames, ValidAndInvalidNames) {
  // Length is counted in units of ACHAR: 255 is the longest name accepted, 256 the first refused.
  std::vector<NameCase> cases = {
      {ACRX_T("stl_layer"), true},
      {ACRX_T("with space"), true},
      {ACRX_T("dots.and-dashes"), true},
      {ACRX_T("\u00E9tain"), true},
      {ACRX_T(""), false},
      {Name(255, ACRX_T('x')), true},
      {Name(256, ACRX_T('x')), false},
  };
  // Each character is tried between two letters and alone, for example a<b and <. The literal is
  // wrapped in a Name because a loop over the bare array would also visit its terminating zero.
  for (const ACHAR forbidden : Name(ACRX_T("<>/\\\":;?*|,=`"))) {
    cases.push_back({Name(ACRX_T("a")) + forbidden + ACRX_T("b"), false});
    cases.push_back({Name(1, forbidden), false});
  }
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.name << "\", " << c.name.size() << " units");
    EXPECT_EQ(AcDbSymbolTableRecord::isValidName(c.name.c_str()), c.valid);
    AcDbLayerTableRecord record;
    // A known valid name goes in first, so that the check after the refused call can tell that the
    // old name survived.
    ASSERT_EQ(record.setName(ACRX_T("before")), Acad::eOk);
    EXPECT_EQ(record.setName(c.name.c_str()), c.valid ? Acad::eOk : Acad::eInvalidInput);
    EXPECT_EQ(record.name(), c.valid ? c.name : Name(ACRX_T("before")));
  }
  EXPECT_FALSE(AcDbSymbolTableRecord::isValidName(nullptr));
  AcDbLayerTableRecord record;
  EXPECT_EQ(record.setName(nullptr), Acad::eInvalidInput);
}

TEST(DatabaseNames, OnlyABlockNameMayBeginWithAStar) {
  // The star counts towards the length: with 254 letters it makes 255 units and passes, with 255
  // it makes 256 and fails. It needs something after it, may stand only at the front and only
  // once, and does not excuse a forbidden character later on.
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
    AcDbLayerTableRecord layer;
    // All of these names contain a star, so a layer refuses even those that a block accepts.
    EXPECT_EQ(layer.setName(c.name.c_str()), Acad::eInvalidInput);
  }
}

TEST_F(DatabaseTest, AddRefusesWhatATableCannotHold) {
  AcDbLayerTable* layers = openLayers(AcDb::kForWrite);
  EXPECT_EQ(layers->add(static_cast<AcDbLayerTableRecord*>(nullptr)), Acad::eNullObjectPointer);

  auto* unnamed = new AcDbLayerTableRecord;
  // A record has to be given its name before it is added.
  EXPECT_EQ(layers->add(unnamed), Acad::eInvalidInput);
  EXPECT_TRUE(unnamed->objectId().isNull());
  delete unnamed;

  AcDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(acdbOpenObject(zero, db.layerZero(), AcDb::kForWrite), Acad::eOk);
  // A resident record has one owner for good as far as add is concerned: its own table refuses it
  // a second time, and the table of another drawing refuses it too.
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
  // The new spelling matches the record's own entry in the index, which must not count as a
  // duplicate.
  EXPECT_EQ(record->setName(ACRX_T("IRON")), Acad::eOk);
  EXPECT_EQ(nameOf(*record), ACRX_T("IRON"));
  // This name belongs to another record, so the rename is refused; the record keeps IRON, and 0
  // still leads to layer zero.
  EXPECT_EQ(record->setName(ACRX_T("0")), Acad::eDuplicateRecordName);
  EXPECT_EQ(record->setName(ACRX_T("a|b")), Acad::eInvalidInput);
  EXPECT_EQ(nameOf(*record), ACRX_T("IRON"));
  EXPECT_EQ(record->close(), Acad::eOk);

  AcDbLayerTable* layers = openLayers(AcDb::kForRead);
  // The old name must be gone from the index, or it would still lead to the renamed record.
  EXPECT_FALSE(layers->has(ACRX_T("Steel")));
  AcDbObjectId found;
  EXPECT_EQ(layers->getAt(ACRX_T("iron"), found), Acad::eOk);
  EXPECT_EQ(found, id);
  EXPECT_EQ(layers->getAt(ACRX_T("0"), found), Acad::eOk);
  EXPECT_EQ(found, db.layerZero());
  // Layer zero and the renamed layer: a rename moves an entry and adds none.
  EXPECT_EQ(layers->recordIds().size(), 2u);
  EXPECT_EQ(layers->close(), Acad::eOk);
}

TEST_F(DatabaseTest, NewLayerKeepsItsNameAndColour) {
  auto* record = new AcDbLayerTableRecord;
  EXPECT_EQ(record->color().colorIndex(), 7);
  ASSERT_EQ(record->setName(ACRX_T("stl_layer")), Acad::eOk);
  AcCmColor red;
  red.setRed(255);
  record->setColor(red);
  AcDbLayerTable* layers = openLayers(AcDb::kForWrite);
  AcDbObjectId id;
  ASSERT_EQ(layers->add(id, record), Acad::eOk);
  // Record and table are opened separately, so the order in which they close is free.
  EXPECT_EQ(record->close(), Acad::eOk);
  EXPECT_EQ(layers->close(), Acad::eOk);

  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
  const ACHAR* name = nullptr;
  EXPECT_EQ(layer->getName(name), Acad::eOk);
  EXPECT_EQ(Name(name), ACRX_T("stl_layer"));
  EXPECT_EQ(layer->color(), red);
  // A colour set by its components has the method kByColor, unlike the indexed colour 7 of layer
  // zero, which has kByACI.
  EXPECT_EQ(layer->color().colorMethod(), AcCmEntityColor::kByColor);
  EXPECT_EQ(layer->close(), Acad::eOk);
}

TEST_F(DatabaseTest, AppendRefusesWhatABlockCannotTake) {
  AcDbBlockTableRecord* modelSpace = openBlock(ACDB_MODEL_SPACE, AcDb::kForWrite);
  EXPECT_EQ(modelSpace->appendAcDbEntity(nullptr), Acad::eNullObjectPointer);

  AcDbDatabase other;
  AcDbFace* foreign = newFace();
  // A face outside a database accepts a layer id of the other drawing. The mismatch comes to light
  // only when model space, in a different database, is asked to take it.
  EXPECT_EQ(foreign->setLayer(other.layerZero()), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(modelSpace->appendAcDbEntity(id, foreign), Acad::eWrongDatabase);
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(foreign->objectId().isNull());
  delete foreign;

  AcDbFace* face = newFace();
  ASSERT_EQ(modelSpace->appendAcDbEntity(id, face), Acad::eOk);
  // Taking the face again would list it twice, so the count stays at 1.
  EXPECT_EQ(modelSpace->appendAcDbEntity(face), Acad::eAlreadyInDb);
  EXPECT_EQ(modelSpace->entityIds().size(), 1u);
  EXPECT_EQ(face->close(), Acad::eOk);
  EXPECT_EQ(modelSpace->close(), Acad::eOk);

  AcDbBlockTableRecord loose;
  AcDbFace* orphan = newFace();
  // A block that is in no database has none to give the entity, so it cannot take one.
  EXPECT_EQ(loose.appendAcDbEntity(orphan), Acad::eNoDatabase);
  delete orphan;
}

// A block lists its entities in the order they were appended, by index and
// by walking the list, however the appends of two blocks interleave and
// however many there are.
TEST_F(DatabaseTest, EntitiesAreListedInTheOrderTheyWereAppended) {
  struct Case {
    const char* name;
    int faces;
    int everyNthToPaperSpace; // 0: none
  };
  const Case cases[] = {
      {"one", 1, 0},
      {"more than a block of stubs", 20000, 0},
      {"alternating", 40, 2},
      {"now and then", 20000, 997},
  };
  // Declared outside the loop because the cases add to the same drawing. Model space grows from 1
  // to 20001, 20021 and 40000 entities, paper space from 0 to 20 and then 41, and each round
  // compares the whole list again.
  std::vector<AcDbObjectId> expected[2]; // model space, paper space
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    for (int face = 0; face < each.faces; ++face) {
      // The test for 0 comes first, as a remainder by 0 is undefined. Face 0 always meets the
      // condition, so with 997 the faces 0, 997 and so on up to 19940 go to paper space, 21 in
      // all.
      const bool paper = each.everyNthToPaperSpace != 0 && face % each.everyNthToPaperSpace == 0;
      // The flag serves as the index: false is 0 for model space, true is 1 for paper space.
      expected[paper].push_back(append(newFace(), paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE));
    }
    for (const bool paper : {false, true}) {
      SCOPED_TRACE(paper ? "paper space" : "model space");
      AcDbBlockTableRecord* block = openBlock(paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE,
                                              AcDb::kForRead);
      const AcDbEntityIds& ids = block->entityIds();
      // Asserted because the loop by index reads both lists up to the same size.
      ASSERT_EQ(ids.size(), expected[paper].size());
      // Walks the list with its iterators; the loop below reads it by index, which has to give the
      // same order.
      EXPECT_EQ(std::vector<AcDbObjectId>(ids.begin(), ids.end()), expected[paper]);
      for (std::size_t index = 0; index < ids.size(); ++index) {
        if (ids[index] != expected[paper][index]) {
          ADD_FAILURE() << "index " << index;
          // Stops at the first mismatch, as one misplaced entity can shift thousands after it.
          break;
        }
      }
      EXPECT_EQ(block->close(), Acad::eOk);
    }
  }
}

TEST_F(DatabaseTest, AppendedEntityBelongsToTheBlock) {
  const AcDbObjectId first = append(newFace());
  const AcDbObjectId second = append(newFace());
  EXPECT_NE(first, second);
  AcDbBlockTableRecord* modelSpace = openBlock(ACDB_MODEL_SPACE, AcDb::kForRead);
  ASSERT_EQ(modelSpace->entityIds().size(), 2u);
  EXPECT_EQ(modelSpace->entityIds()[0], first);
  EXPECT_EQ(modelSpace->entityIds()[1], second);
  AcDbFace* face = nullptr;
  ASSERT_EQ(acdbOpenObject(face, first, AcDb::kForRead), Acad::eOk);
  // The owner is the block record itself, not the table that holds it. Both objects are open at
  // once here, each with its own opening.
  EXPECT_EQ(face->ownerId(), modelSpace->objectId());
  EXPECT_EQ(face->close(), Acad::eOk);
  EXPECT_EQ(first.database(), &db);
  EXPECT_EQ(modelSpace->close(), Acad::eOk);
}

} // namespace
