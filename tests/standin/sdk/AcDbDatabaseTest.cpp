// Tests of the drawing database: a new drawing, its extents, its view and
// the objects it owns.
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks what a new database holds, how its extents follow the entities appended to it, and that
// it deletes the objects it has taken over. Most tests work on the fixture's db, and gtest builds
// a fresh fixture for each, so the layers and faces of one test do not show up in the next. The
// ownership test makes its own database instead, because it has to outlive it to count what is
// left.
TEST_F(DatabaseTest, NewDrawingHoldsLayerZeroAndBothSpaces) {
  AcDbLayerTable* layers = openLayers(AcDb::kForRead);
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
  EXPECT_EQ(blocks->recordIds()[0], modelSpace);
  EXPECT_EQ(blocks->recordIds()[1], paperSpace);
  EXPECT_EQ(modelSpace, db.modelSpaceId());
  EXPECT_EQ(blocks->close(), Acad::eOk);

  EXPECT_TRUE(db.extents().isEmpty());
}

TEST_F(DatabaseTest, ModelSpaceExtentsGrowWithEachEntity) {
  append(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 2)));
  EXPECT_EQ(db.extmin(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(db.extmax(), AcGePoint3d(1, 1, 2));
  // Only x and z of the minimum move: -3 is below 0 and -1 is below 0, while the lowest y stays 0.
  // No corner passes (1, 1, 2), so the maximum holds.
  append(new AcDbFace(AcGePoint3d(-3, 0.5, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, -1)));
  EXPECT_EQ(db.extmin(), AcGePoint3d(-3, 0, -1));
  EXPECT_EQ(db.extmax(), AcGePoint3d(1, 1, 2));

  // Extents cover model space alone: counted here, the corner at x = 60 would push the maximum
  // past 1.
  append(new AcDbFace(AcGePoint3d(50, 50, 50), AcGePoint3d(60, 0, 0), AcGePoint3d(0, 0, 0)),
         ACDB_PAPER_SPACE);
  EXPECT_EQ(db.extmax(), AcGePoint3d(1, 1, 2));
}

// Only a zoom moves the view: the drawing growing beyond it leaves it as it was.
TEST_F(DatabaseTest, TheViewStaysWhileTheDrawingGrows) {
  AcDbViewState view;
  view.center.set(1, 2, 0);
  view.height = 4;
  view.width = 5;
  db.setActiveView(view);
  addLayer(ACRX_T("Steel"));
  append(new AcDbFace(AcGePoint3d(-100, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(0, 300, 7)));
  // Asserted first, since the view staying put means something only if the drawing did outgrow its
  // 5 by 4.
  ASSERT_EQ(db.extmax(), AcGePoint3d(100, 300, 7));
  EXPECT_EQ(db.activeView().center, AcGePoint3d(1, 2, 0));
  EXPECT_EQ(db.activeView().height, 4);
  EXPECT_EQ(db.activeView().width, 5);
}

// An entity that counts its living instances.

class CountedEntity : public AcDbEntity {
public:
  CountedEntity() { ++living; }
  ~CountedEntity() override { --living; }
  // The error status tells the database that there is no box to add; the append must succeed all
  // the same.
  Acad::ErrorStatus getGeomExtents(AcDbExtents&) const override { return Acad::eInvalidInput; }
  static int living;
};

int CountedEntity::living = 0;

TEST(DatabaseOwnership, DatabaseDeletesEveryResidentObject) {
  {
    // The inner scope ends the database before the final count, so the drop from 3 to 0 comes from
    // its destructor.
    AcDbDatabase db;
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* modelSpace = nullptr;
    ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite), Acad::eOk);
    blocks->close();
    for (int i = 0; i < 3; ++i) {
      auto* entity = new CountedEntity;
      EXPECT_EQ(modelSpace->appendAcDbEntity(entity), Acad::eOk);
      // Closing ends the opening, not the entity's life: the count is still 3 afterwards.
      entity->close();
    }
    modelSpace->close();
    EXPECT_EQ(CountedEntity::living, 3);
    // An entity without extents leaves them as they were.
    EXPECT_TRUE(db.extents().isEmpty());
  }
  EXPECT_EQ(CountedEntity::living, 0);
}

} // namespace
