// Tests of entities, faces and extents: the layer of an entity, a face's
// corners and edge flags, extents that grow.
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

// Two databases are in play: the face lives in db, while the working database is a new one without
// a Steel layer. A lookup that went to the working database would give eKeyNotFound where eOk is
// expected.
TEST_F(DatabaseTest, LayerOfAResidentEntityComesFromItsDatabase) {
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));
  const AcDbObjectId faceId = append(newFace());
  AcDbDatabase working;
  const WorkingDatabase services(working);

  AcDbFace* face = nullptr;
  ASSERT_EQ(acdbOpenObject(face, faceId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(face->setLayer(ACRX_T("STEEL")), Acad::eOk);
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  // The id refusals differ by reason: a layer of another database, an object of this database that
  // is not a layer, and null. The layerId check after them shows that a refused call leaves the
  // earlier layer in place.
  EXPECT_EQ(face->setLayer(working.layerZero()), Acad::eWrongDatabase);
  EXPECT_EQ(face->setLayer(db.modelSpaceId()), Acad::eInvalidInput);
  EXPECT_EQ(face->setLayer(AcDbObjectId::kNull), Acad::eNullObjectId);
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(db.layerZero()), Acad::eOk);
  EXPECT_EQ(face->layerId(), db.layerZero());
  EXPECT_EQ(face->close(), Acad::eOk);
}

// A face that is in no database yet has none of its own to search, so the name is looked up in the
// working database, which here is also the one the face is appended to later.
TEST_F(DatabaseTest, LayerOfANewEntityComesFromTheWorkingDatabase) {
  const WorkingDatabase services(db);
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));

  AcDbFace* face = newFace();
#if STANDIN_RELEASE >= 17
  EXPECT_EQ(face->setLayer(ACRX_T("steel"), true, false), Acad::eOk);
#else
  EXPECT_EQ(face->setLayer(ACRX_T("steel"), true), Acad::eOk);
#endif
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  EXPECT_EQ(face->layerId(), steel);
  append(face);
  EXPECT_EQ(face->layerId(), steel);
}

TEST_F(DatabaseTest, EntityWithoutALayerGetsLayerZero) {
  AcDbFace* face = newFace();
  {
    // The inner scope ends the working database's role before the append, so layer zero must come
    // from the database that takes the face.
    const WorkingDatabase services(db);
    EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  }
  EXPECT_TRUE(face->layerId().isNull());
  append(face);
  EXPECT_EQ(face->layerId(), db.layerZero());
}

TEST_F(DatabaseTest, NewEntityNeedsAWorkingDatabaseForItsLayerName) {
  const NoHostServices noServices;
  AcDbFace face;
  EXPECT_EQ(face.setLayer(ACRX_T("0")), Acad::eNoDatabase);
  EXPECT_TRUE(face.layerId().isNull());
}

TEST(DatabaseFace, ThreeCornerFaceRepeatsItsThirdCorner) {
  const AcGePoint3d p0(1, 2, 3), p1(4, 5, 6), p2(7, 8, 9), p3(-1, -2, -3);
  const AcDbFace three(p0, p1, p2, true, false, true, false);
  const AcDbFace four(p0, p1, p2, p3, false, true, false, true);
  // A face made from three corners still answers for index 3, with p2 again; index 4 is the first
  // one refused.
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
    // The flags given were true, false, true, false for three, so its even edges show; four got
    // the opposite pattern, so its odd ones do.
    EXPECT_EQ(visible, i % 2 == 0);
    EXPECT_EQ(four.isEdgeVisibleAt(i, visible), Acad::eOk);
    EXPECT_EQ(visible, i % 2 == 1);
  }
  AcGePoint3d corner;
  Adesk::Boolean visible;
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

  // The fourth corner, moved to (2, 2, 2), counts in the extents: without it the maximum would be
  // (1, 1, 0).
  AcDbExtents extents;
  EXPECT_EQ(face.getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(2, 2, 2));
}

TEST(DatabaseExtents, BoxGrowsByPointsAndBoxes) {
  AcDbExtents box;
  EXPECT_TRUE(box.isEmpty());
  AcDbExtents empty;
  box.addExt(empty);
  EXPECT_TRUE(box.isEmpty());
  box.addPoint(AcGePoint3d(1, -2, 3));
  EXPECT_FALSE(box.isEmpty());
  EXPECT_EQ(box.minPoint(), AcGePoint3d(1, -2, 3));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, -2, 3));
  AcDbExtents other;
  other.addPoint(AcGePoint3d(-1, 5, 3));
  box.addExt(other);
  // Each axis grows on its own: x spans 1 and -1, y spans -2 and 5, z stays 3, so neither
  // resulting corner is a point that was added.
  EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -2, 3));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 5, 3));
}

} // namespace
