// Tests of entities, faces and extents: the layer of an entity, a face's
// corners and edge flags, extents that grow.
#include "support/DatabaseFixture.h"

#include "standin/sdk/AcDbTestHooks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks how an entity finds its layer, how a face keeps its corners and edge flags, and how boxes
// grow. A layer name is looked up in the entity's own database once it is resident, and before
// that in the working database, which a WorkingDatabase object sets for its scope. An entity
// appended without a layer gets layer zero. For the round trip through a closed face, seen copies
// a face into plain values and expectSame compares two such copies bit by bit.
TEST_F(DatabaseTest, LayerOfAResidentEntityComesFromItsDatabase) {
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));
  const AcDbObjectId faceId = append(newFace());
  AcDbDatabase working;
  // The working database holds no Steel, so finding that layer below shows that the lookup went to
  // the face's own database.
  const WorkingDatabase services(working);

  AcDbFace* face = nullptr;
  ASSERT_EQ(acdbOpenObject(face, faceId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(face->setLayer(ACRX_T("STEEL")), Acad::eOk);
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  // This id is a layer but of another database; the next one is in the right database but is no
  // layer. Each refusal has its own status and leaves the face on steel.
  EXPECT_EQ(face->setLayer(working.layerZero()), Acad::eWrongDatabase);
  EXPECT_EQ(face->setLayer(db.modelSpaceId()), Acad::eInvalidInput);
  EXPECT_EQ(face->setLayer(AcDbObjectId::kNull), Acad::eNullObjectId);
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(db.layerZero()), Acad::eOk);
  EXPECT_EQ(face->layerId(), db.layerZero());
  EXPECT_EQ(face->close(), Acad::eOk);
}

TEST_F(DatabaseTest, LayerOfANewEntityComesFromTheWorkingDatabase) {
  const WorkingDatabase services(db);
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));

  AcDbFace* face = newFace();
#if STANDIN_RELEASE >= 17
  // The third argument is passed only from release 17 on; the expected result is the same in both
  // branches.
  EXPECT_EQ(face->setLayer(ACRX_T("steel"), true, false), Acad::eOk);
#else
  EXPECT_EQ(face->setLayer(ACRX_T("steel"), true), Acad::eOk);
#endif
  EXPECT_EQ(face->layerId(), steel);
  EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  EXPECT_EQ(face->layerId(), steel);
  const AcDbObjectId id = append(face);
  // The append keeps a layer that was chosen beforehand; layer zero only fills in for a null id.
  EXPECT_EQ(standin::FaceOf(id).get()->layerId(), steel);
}

TEST_F(DatabaseTest, EntityWithoutALayerGetsLayerZero) {
  AcDbFace* face = newFace();
  {
    // The working database is set only inside this scope. The failed lookup leaves the layer id
    // null, so it is the append that supplies layer zero, not setLayer.
    const WorkingDatabase services(db);
    EXPECT_EQ(face->setLayer(ACRX_T("Bronze")), Acad::eKeyNotFound);
  }
  EXPECT_TRUE(face->layerId().isNull());
  const AcDbObjectId id = append(face);
  EXPECT_EQ(standin::FaceOf(id).get()->layerId(), db.layerZero());
}

TEST_F(DatabaseTest, NewEntityNeedsAWorkingDatabaseForItsLayerName) {
  const NoHostServices noServices;
  AcDbFace face;
  // Even 0, the layer a new drawing starts with, cannot be resolved when there is no database to
  // look it up in.
  EXPECT_EQ(face.setLayer(ACRX_T("0")), Acad::eNoDatabase);
  EXPECT_TRUE(face.layerId().isNull());
}

TEST(DatabaseFace, ThreeCornerFaceRepeatsItsThirdCorner) {
  const AcGePoint3d p0(1, 2, 3), p1(4, 5, 6), p2(7, 8, 9), p3(-1, -2, -3);
  const AcDbFace three(p0, p1, p2, true, false, true, false);
  const AcDbFace four(p0, p1, p2, p3, false, true, false, true);
  // A face has four corners in any case, so the constructor with three points answers for index 3
  // with a copy of the third.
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
    // The flags of the two faces are opposites: three shows edges 0 and 2, four shows 1 and 3. A
    // flag that was swapped or ignored would fail for one of them.
    EXPECT_EQ(visible, i % 2 == 0);
    EXPECT_EQ(four.isEdgeVisibleAt(i, visible), Acad::eOk);
    EXPECT_EQ(visible, i % 2 == 1);
  }
  AcGePoint3d corner;
  Adesk::Boolean visible;
  // Index 4 is the first one past the end.
  EXPECT_EQ(three.getVertexAt(4, corner), Acad::eInvalidInput);
  EXPECT_EQ(three.isEdgeVisibleAt(4, visible), Acad::eInvalidInput);
}

TEST(DatabaseFace, FlagsDefaultToVisibleAndCanChange) {
  AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
  for (Adesk::UInt16 i = 0; i < 4; ++i) {
    // Starts as the opposite of what is expected, so a call that reports eOk without writing the
    // flag is caught.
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

  AcDbExtents extents;
  // The fourth corner counts towards the box: the other three reach only (1, 1, 0), so the maximum
  // of (2, 2, 2) comes from it alone.
  EXPECT_EQ(face.getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(2, 2, 2));
}

// A face as the host's readers and an opener see it.
struct SeenFace {
  AcGePoint3d corners[4];
  bool visible[4];
  AcDbObjectId layer;
  AcDbObjectId owner;
};

// Copies everything out, so that the result can still be compared after the face has been changed
// or closed.
SeenFace seen(const AcDbFace& face) {
  SeenFace result{};
  for (Adesk::UInt16 i = 0; i < 4; ++i) {
    face.getVertexAt(i, result.corners[i]);
    Adesk::Boolean visible = false;
    face.isEdgeVisibleAt(i, visible);
    result.visible[i] = visible;
  }
  result.layer = face.layerId();
  result.owner = face.ownerId();
  return result;
}

void expectSame(const SeenFace& actual, const SeenFace& expected) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "corner " << i);
    // Compares bytes because == on doubles takes -0.0 for 0.0, a difference that some of the cases
    // are there to catch.
    EXPECT_EQ(std::memcmp(&actual.corners[i], &expected.corners[i], sizeof(AcGePoint3d)), 0);
    EXPECT_EQ(actual.visible[i], expected.visible[i]);
  }
  EXPECT_EQ(actual.layer, expected.layer);
  EXPECT_EQ(actual.owner, expected.owner);
}

// A closed face is kept in a smaller form than the object: what it reads
// back, by the host's readers and by a new opener, is what was closed, down
// to the sign of a zero and a number below the normal range.
TEST_F(DatabaseTest, ClosedFaceReadsBackAsItWasClosed) {
  // The face gets its layer by name before it is appended, which needs a working database.
  const WorkingDatabase services(db);
  const AcDbObjectId steel = addLayer(ACRX_T("Steel"));
  struct Case {
    const char* name;
    AcGePoint3d corners[4];
    bool visible[4];
  };
  // The coordinates sit on both sides of what a single can hold. 0.1f widens to a double and
  // narrows back unchanged, while the double 0.1 loses digits; 1e-45f is the smallest single above
  // zero, -3.4028234663852886e38 the lowest finite one, and 3.5e38 lies beyond the range.
  const Case cases[] = {
      {"three corners", {{-0.0, 1e-310, 3.5}, {1e300, -2, 0}, {7, 8, 9}, {7, 8, 9}},
       {true, false, true, false}},
      {"three corners that singles hold", {{-0.0, 0.1f, 3.5}, {-3.4028234663852886e38, 1e-45f, 0}, {7, 8, 9}, {7, 8, 9}},
       {false, true, false, true}},
      {"one coordinate a single does not hold", {{0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.1, 0.1f, 0.1f}, {0.1, 0.1f, 0.1f}},
       {true, true, true, true}},
      {"beyond the singles' range", {{1, 2, 3}, {4, 5, 6}, {3.5e38, 8, 9}, {3.5e38, 8, 9}},
       {true, true, true, true}},
      {"a fourth corner of its own", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
       {false, true, true, true}},
      {"a fourth corner of -0.0 where the third has 0.0", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, -0.0}},
       {true, true, true, true}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Taken anew for each case, so that what earlier cases left alive is not counted again.
    const std::size_t aliveBefore = standin::liveObjectCount();
    auto* face = new AcDbFace(each.corners[0], each.corners[1], each.corners[2], each.corners[3],
                              each.visible[0], each.visible[1], each.visible[2], each.visible[3]);
    ASSERT_EQ(face->setLayer(ACRX_T("Steel")), Acad::eOk);
    const SeenFace made = seen(*face);
    const AcDbObjectId id = append(face);
    // Corners and flags are expected as the face had them before the append; layer and owner are
    // filled in from ids obtained elsewhere, so the face does not vouch for itself.
    SeenFace expected = made;
    expected.layer = steel;
    expected.owner = db.modelSpaceId();

    // The temporary FaceOf lives until the end of this statement, by which time seen has copied
    // the values out.
    expectSame(seen(*standin::FaceOf(id).get()), expected);
    AcDbFace* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
    expectSame(seen(*opened), expected);
    EXPECT_EQ(opened->objectId(), id);
    // Corners 2 and 3 are left alone, so whether the fourth corner is its own can still be told
    // from the original case at the end.
    EXPECT_EQ(opened->setVertexAt(1, AcGePoint3d(5, 5, 5)), Acad::eOk);
    EXPECT_EQ(opened->makeEdgeInvisibleAt(3), Acad::eOk);
    EXPECT_EQ(opened->close(), Acad::eOk);
    expected.corners[1] = AcGePoint3d(5, 5, 5);
    expected.visible[3] = false;
    expectSame(seen(*standin::FaceOf(id).get()), expected);

    AcDbFace* reader = nullptr;
    ASSERT_EQ(acdbOpenObject(reader, id, AcDb::kForRead), Acad::eOk);
    expectSame(seen(*reader), expected);
    EXPECT_EQ(reader->close(), Acad::eOk);
    // The drawing holds the face; the object made for it is gone once closed,
    // unless its fourth corner is its own.
    const bool ownFourth = std::memcmp(&each.corners[2], &each.corners[3], sizeof(AcGePoint3d)) != 0;
    // One object more remains for the last two cases, none for the others. The case with -0.0
    // counts as having its own fourth corner, since the sign bit makes the bytes differ.
    EXPECT_EQ(standin::liveObjectCount(), aliveBefore + (ownFourth ? 1 : 0));
  }
}

TEST(DatabaseExtents, BoxGrowsByPointsAndBoxes) {
  AcDbExtents box;
  EXPECT_TRUE(box.isEmpty());
  AcDbExtents empty;
  // An empty box must add nothing: taking its corners as points would make this one non-empty.
  box.addExt(empty);
  EXPECT_TRUE(box.isEmpty());
  box.addPoint(AcGePoint3d(1, -2, 3));
  EXPECT_FALSE(box.isEmpty());
  EXPECT_EQ(box.minPoint(), AcGePoint3d(1, -2, 3));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, -2, 3));
  AcDbExtents other;
  other.addPoint(AcGePoint3d(-1, 5, 3));
  // Each axis grows by itself: x spans -1 to 1, y spans -2 to 5, and z stays at 3 because both
  // boxes agree there.
  box.addExt(other);
  EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -2, 3));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 5, 3));
}

} // namespace
