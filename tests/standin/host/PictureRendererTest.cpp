// The picture of the drawing: known drawings rendered to PNG and read back pixel by pixel.
#include "standin/host/PictureRenderer.h"
#include "support/Colours.h"
#include "support/PngPixels.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

namespace {

using standin::PictureRenderer;
using standin::Rgb;

constexpr Rgb kBackground = PictureRenderer::kBackground;

// The packed form is 0xRRGGBB, and each cast keeps the low eight bits, so whatever lies above bit
// 23 is dropped: 0xFF7F00 becomes {255, 127, 0}. meshColours packs its keys the same way, and the
// two must stay in step.
Rgb unpacked(std::uint32_t colour) {
  return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
          static_cast<std::uint8_t>(colour)};
}

// A PNG file read back by the system's decoder.
class Picture {
public:
  explicit Picture(const std::filesystem::path& path) : pixels_(path) {}
  bool isReadable() const { return pixels_.isReadable(); }
  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  Rgb at(int x, int y) const { return unpacked(pixels_.at(x, y)); }
  // How many pixels have each colour other than the background's, in the
  // columns from left up to right.
  std::map<std::uint32_t, int> meshColours(int left = 0, int right = -1) const {
    // The width is not known where the default argument is written, so a negative right stands for
    // it. The column right itself is not counted, which lets two halves share the middle as a
    // bound without counting it twice.
    if (right < 0) right = width();
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < height(); ++y) {
      for (int x = left; x < right; ++x) {
        const Rgb pixel = at(x, y);
        // The comparison is exact, so a pixel that smoothing has blended only partly with the
        // background still counts as mesh, under a colour of its own.
        if (pixel != kBackground) ++counts[pixel.red << 16 | pixel.green << 8 | pixel.blue];
      }
    }
    return counts;
  }
  // The background's colour when there is no mesh.
  Rgb commonestMeshColour(int left = 0, int right = -1) const {
    // The map needs a name here: max_element returns an iterator into it, which a temporary would
    // not outlive.
    const auto colours = meshColours(left, right);
    // Pairs are compared by count, not by colour. On a tie max_element keeps the first, which in
    // this map is the lowest packed colour.
    const auto commonest = std::max_element(
        colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return commonest == colours.end() ? kBackground : unpacked(commonest->first);
  }

private:
  PngPixels pixels_;
};

// A shade of base: base scaled by one factor, to the rounding of a channel.
bool isShadeOf(const Rgb& pixel, const Rgb& base) {
  // The brightest channel gives the factor with the least rounding error. For base {255, 127, 0}
  // and pixel {204, 102, 0} the factor is 0.8, and 0.8 * 127 = 101.6 is within 2 of 102. A black
  // base would divide by zero and match nothing.
  const int brightest = std::max({base.red, base.green, base.blue});
  const double factor = std::max({pixel.red, pixel.green, pixel.blue}) / double(brightest);
  const auto within = [factor](int channel, int baseChannel) {
    return std::abs(channel - factor * baseChannel) <= 2.0;
  };
  // The upper bound matters as much as the ratios: a pixel brighter than the base is no shade of
  // it. The lower bound keeps out near-black pixels, where a tolerance of 2 would accept almost
  // any hue.
  return factor > 0.2 && factor <= 1.0 && within(pixel.red, base.red) &&
         within(pixel.green, base.green) && within(pixel.blue, base.blue);
}


// A test adds layers and faces to the session's drawing, then calls render, which writes a PNG
// into the test's own folder and reads it back. Faces have to be added before render, because the
// zoom fits what the drawing holds at that moment.
class PictureRendererTest : public ::testing::Test {
protected:
  AcDbObjectId addLayer(const ACHAR* name, const AcCmColor& colour) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(database().getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    record->setName(name);
    record->setColor(colour);
    AcDbObjectId id;
    // Once added, the record belongs to the table, so it is closed and not deleted. The id stays
    // usable after the close, and addFace takes it to put a face on this layer.
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  // Flag i of visible belongs to the edge from corner i to the next one, and the fourth to the
  // edge from d back to a. Passing the same point as c and d makes a triangle.
  void addFace(AcDbObjectId layer, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
               const AcGePoint3d& d, std::array<bool, 4> visible = {true, true, true, true}) {
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(database().getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* modelSpace = nullptr;
    EXPECT_EQ(blocks->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite), Acad::eOk);
    // The block table is only needed to find the model space, which is open in its own right and
    // stays so after this close.
    blocks->close();
    auto* face = new AcDbFace(a, b, c, d, visible[0], visible[1], visible[2], visible[3]);
    EXPECT_EQ(face->setLayer(layer), Acad::eOk);
    EXPECT_EQ(modelSpace->appendAcDbEntity(face), Acad::eOk);
    face->close();
    modelSpace->close();
  }

  // The three sides of the unit box that the south-east view sees: top,
  // south and east, each facing another way.
  void addBoxSides(AcDbObjectId layer, double size = 1.0) {
    // Corners run counterclockwise as seen from outside the box, so the normals point outwards: up
    // for the top, towards -y for the south side and +x for the east side.
    addFace(layer, {0, 0, size}, {size, 0, size}, {size, size, size}, {0, size, size});
    addFace(layer, {0, 0, 0}, {size, 0, 0}, {size, 0, size}, {0, 0, size});
    addFace(layer, {size, 0, 0}, {size, size, 0}, {size, size, size}, {size, 0, size});
  }

  Picture render(bool zoom = true, PictureRenderer renderer = {}) {
    // The flag is used twice: here to move the view to the mesh, and below as an argument of
    // writePng. Without it the view stays as the new drawing has it.
    if (zoom) session.host().zoomExtents();
    const std::filesystem::path path = folder.file("picture.png");
    std::string error;
    EXPECT_TRUE(renderer.writePng(database(), zoom, path.string(), error)) << error;
    Picture picture(path);
    // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
    // void. A test therefore goes on with an unreadable picture, though it has already failed.
    EXPECT_TRUE(picture.isReadable());
    return picture;
  }

  AcDbDatabase& database() { return session.database(); }

  ScriptedHost session;
  TestFolder folder;
};

TEST_F(PictureRendererTest, zoomedMeshFillsThePictureOnThePlainBackground) {
  addBoxSides(addLayer(ACRX_T("mesh"), trueColour(255, 0, 0)));
  const Picture picture = render();
  ASSERT_EQ(picture.width(), PictureRenderer::kDefaultWidth);
  ASSERT_EQ(picture.height(), PictureRenderer::kDefaultHeight);

  // The bounds start inside out, so the first mesh pixel sets all four. With no mesh at all, right
  // - left stays negative and the check on filling the picture fails.
  int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.at(x, y) == kBackground) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  // Inside the picture with a margin all round, and filling it one way.
  EXPECT_GT(left, 0);
  EXPECT_GT(top, 0);
  EXPECT_LT(right, picture.width() - 1);
  EXPECT_LT(bottom, picture.height() - 1);
  EXPECT_TRUE(right - left >= 0.85 * picture.width() || bottom - top >= 0.85 * picture.height())
      << left << ".." << right << " x " << top << ".." << bottom;
  // The box is centred.
  EXPECT_NEAR((left + right) / 2.0, picture.width() / 2.0, 2.0);
  // right and bottom are the last mesh pixels, not one past them, so even perfect centring is half
  // a pixel off: columns 0 to 319 of 320 have their middle at 159.5, not 160. The tolerance covers
  // that and the rounding at the edges.
  EXPECT_NEAR((top + bottom) / 2.0, picture.height() / 2.0, 2.0);
  EXPECT_NE(picture.at(picture.width() / 2, picture.height() / 2), kBackground);
}

TEST_F(PictureRendererTest, sidesFacingOtherWaysGetOtherShadesOfTheLayersColour) {
  addBoxSides(addLayer(ACRX_T("mesh"), trueColour(255, 0, 0)));
  const Picture picture = render();
  int meshPixels = 0, redPixels = 0;
  // The layer is pure red, so the red channel alone tells its shades apart.
  std::map<int, int> pixelsByShade;
  for (const auto& [colour, count] : picture.meshColours()) {
    meshPixels += count;
    if (!isShadeOf(unpacked(colour), {255, 0, 0})) continue;
    redPixels += count;
    pixelsByShade[unpacked(colour).red] += count;
  }
  // Only the edges' smoothing blends with the background.
  EXPECT_GT(redPixels, 0.95 * meshPixels);
  int largeShades = 0;
  for (const auto& [shade, count] : pixelsByShade) {
    // Edge lines and smoothing add shades of few pixels, which this threshold leaves out. Of 9000
    // mesh pixels a shade needs more than 900 to count as a side.
    if (count > meshPixels / 10) ++largeShades;
  }
  EXPECT_EQ(largeShades, 3);
}

// Two faces in one plane, one wound the other way round, left and right in
// the picture: both in the same lit shade.
TEST_F(PictureRendererTest, bothSidesOfAFaceAreLitAlike) {
  const AcDbObjectId layer = addLayer(ACRX_T("mesh"), trueColour(0, 255, 0));
  // Both faces lie in the plane z = x / 2. The first has its normal along (-0.5, 0, 1) and the
  // second, wound the other way, along (0.5, 0, -1). Shading that used the sign of the normal
  // would light them differently.
  addFace(layer, {0, 0, 0}, {1, 0, 0.5}, {1, 1, 0.5}, {0, 1, 0});
  addFace(layer, {3, 4, 1.5}, {4, 4, 2}, {4, 3, 2}, {3, 3, 1.5});
  const Picture picture = render();
  // Seen from the south-east, x + y grows to the right. The first face spans 0 to 2 and the second
  // 6 to 8, so the middle of the zoomed picture falls in the gap and each half holds one face.
  const Rgb left = picture.commonestMeshColour(0, picture.width() / 2);
  const Rgb right = picture.commonestMeshColour(picture.width() / 2, picture.width());
  EXPECT_EQ(left, right);
  EXPECT_TRUE(isShadeOf(left, {0, 255, 0}));
  EXPECT_GT(left.green, 0.35 * 255); // lit, not only the ambient light
}

struct EdgeCase {
  const char* name;
  std::array<bool, 4> visible;
  bool diagonalDrawn;
};
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of EdgeCase. It
// makes a failing case print its name instead of its bytes.
void PrintTo(const EdgeCase& edgeCase, std::ostream* out) { *out << edgeCase.name; }

// A square of two triangles whose closing edges (their fourth: the third
// runs from the last corner to itself) meet on the diagonal: drawn there, the
// edge darkens the faces.
class EdgeTest : public PictureRendererTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, visibleEdgesAreDrawnDarker) {
  const AcDbObjectId layer = addLayer(ACRX_T("mesh"), trueColour(255, 0, 0));
  addFace(layer, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, GetParam().visible);
  addFace(layer, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, GetParam().visible);
  const Picture picture = render();
  // The faces cover far more pixels than the lines, so the commonest colour is the plain face,
  // against which darker pixels are measured.
  const Rgb face = picture.commonestMeshColour();
  int darker = 0;
  for (const auto& [colour, count] : picture.meshColours()) {
    const Rgb pixel = unpacked(colour);
    // With a face of red 200, {150, 0, 0} counts as an edge and {195, 0, 0} does not. A pixel
    // blended with the background, such as {210, 100, 100}, is no shade of red and is left out, so
    // the outline's smoothing is not taken for a drawn edge.
    if (isShadeOf(pixel, {255, 0, 0}) && pixel.red < face.red - 10) darker += count;
  }
  if (GetParam().diagonalDrawn) {
    EXPECT_GT(darker, 500); // the diagonal crosses the picture
  } else {
    // Exactly none: the seam where the two triangles meet must not show as a line either.
    EXPECT_EQ(darker, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeTest,
    ::testing::Values(EdgeCase{"allVisible", {true, true, true, true}, true},
                      EdgeCase{"onlyTheClosingEdgeVisible", {false, false, false, true}, true},
                      EdgeCase{"allInvisible", {false, false, false, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColourCase {
  const char* name;
  AcCmColor colour;
  Rgb expected; // the brightest shade
};
void PrintTo(const ColourCase& colourCase, std::ostream* out) { *out << colourCase.name; }

class LayerColourTest : public PictureRendererTest,
                        public ::testing::WithParamInterface<ColourCase> {};

TEST_P(LayerColourTest, facesTakeTheirLayersColour) {
  addBoxSides(addLayer(ACRX_T("mesh"), GetParam().colour));
  // Lighting decides how bright a side comes out, so the test compares proportions and not the
  // exact colour.
  const Rgb commonest = render().commonestMeshColour();
  EXPECT_TRUE(isShadeOf(commonest, GetParam().expected))
      << int(commonest.red) << " " << int(commonest.green) << " " << int(commonest.blue);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, LayerColourTest,
    ::testing::Values(ColourCase{"index1Red", indexColour(1), {255, 0, 0}},
                      ColourCase{"index2Yellow", indexColour(2), {255, 255, 0}},
                      ColourCase{"index3Green", indexColour(3), {0, 255, 0}},
                      ColourCase{"index4Cyan", indexColour(4), {0, 255, 255}},
                      ColourCase{"index5Blue", indexColour(5), {0, 0, 255}},
                      ColourCase{"index6Magenta", indexColour(6), {255, 0, 255}},
                      ColourCase{"index7DarkOnLight", indexColour(7), {70, 70, 70}},
                      ColourCase{"index30Orange", indexColour(30), {255, 127, 0}},
                      ColourCase{"index11PaleRed", indexColour(11), {255, 127, 127}},
                      ColourCase{"trueColour", trueColour(40, 120, 200), {40, 120, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureRendererTest, layerZerosWhiteIsDrawnDark) {
  addBoxSides(database().layerZero());
  const Rgb commonest = render().commonestMeshColour();
  // A layer drawn in white or light grey would fail here, because isShadeOf rejects pixels
  // brighter than the base: grey 200 over 70 gives a factor of about 2.9.
  EXPECT_TRUE(isShadeOf(commonest, {70, 70, 70})) << int(commonest.red);
}

// Two squares one above the other, the upper one nearer the eye: whichever
// was added first, the upper one covers the middle of the picture.
class PaintersOrderTest : public PictureRendererTest,
                          public ::testing::WithParamInterface<bool> {};

TEST_P(PaintersOrderTest, nearerFacesCoverFartherOnes) {
  // Not "near" and "far", which Windows' headers define as macros.
  const AcDbObjectId nearer = addLayer(ACRX_T("near"), indexColour(1));
  const AcDbObjectId farther = addLayer(ACRX_T("far"), indexColour(5));
  const auto square = [this](AcDbObjectId layer, double z) {
    addFace(layer, {0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z});
  };
  const bool nearFirst = GetParam();
  // Layer and height change places together, so both cases hold the same drawing, red at z = 1 and
  // blue at z = 0, and differ only in the order of adding.
  square(nearFirst ? nearer : farther, nearFirst ? 1.0 : 0.0);
  square(nearFirst ? farther : nearer, nearFirst ? 0.0 : 1.0);
  const Picture picture = render();
  // One unit of height shifts a square ten wide only a little in the view, so both squares cover
  // the centre. Blue on top would fail, having no red.
  EXPECT_TRUE(isShadeOf(picture.at(picture.width() / 2, picture.height() / 2), {255, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Order, PaintersOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "nearAddedFirst" : "nearAddedLast"; });

struct ViewCase {
  const char* name;
  bool zoom;
  // The face drawn is the unit square at this corner's height, reaching one unit along x and y.
  AcGePoint3d corner; // of a unit box
  bool meshShown;
};
void PrintTo(const ViewCase& viewCase, std::ostream* out) { *out << viewCase.name; }

class ViewTest : public PictureRendererTest, public ::testing::WithParamInterface<ViewCase> {};

// Before any zoom the view shows the new drawing's window, 12 by 9 from the origin.
TEST_P(ViewTest, thePictureShowsWhatTheViewShows) {
  const AcGePoint3d& at = GetParam().corner;
  const AcDbObjectId layer = addLayer(ACRX_T("mesh"), indexColour(1));
  addFace(layer, at, {at.x + 1, at.y, at.z}, {at.x + 1, at.y + 1, at.z}, {at.x, at.y + 1, at.z});
  const Picture picture = render(GetParam().zoom);
  // Without zoom, the square from (6, 4) to (7, 5) lies inside the 12 by 9 window, and the one at
  // 1000 lies far outside it. With zoom, the distance no longer matters.
  EXPECT_EQ(!picture.meshColours().empty(), GetParam().meshShown);
  EXPECT_EQ(picture.at(0, 0), kBackground);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewTest,
    ::testing::Values(ViewCase{"zoomedFarAway", true, {1000, 1000, 0}, true},
                      ViewCase{"notZoomedInsideTheWindow", false, {6, 4, 0}, true},
                      ViewCase{"notZoomedFarAway", false, {1000, 1000, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureRendererTest, anEmptyDrawingIsPlainBackground) {
  // render zooms here too, so fitting the view to a drawing without extents must still let
  // writePng succeed.
  EXPECT_TRUE(render().meshColours().empty());
}

TEST_F(PictureRendererTest, thePictureHasTheSizeAsked) {
  addBoxSides(addLayer(ACRX_T("mesh"), indexColour(1)));
  const Picture picture = render(true, PictureRenderer(320, 200));
  EXPECT_EQ(picture.width(), 320);
  EXPECT_EQ(picture.height(), 200);
  EXPECT_FALSE(picture.meshColours().empty());
}

TEST_F(PictureRendererTest, aFileThatCannotBeWrittenIsAnErrorNamingIt) {
  // The folder "missing" is never created, so the file cannot be opened for writing, whatever the
  // rights of the user running the test.
  const std::string path = folder.file("missing").string() + "/picture.png";
  std::string error;
  EXPECT_FALSE(PictureRenderer().writePng(database(), false, path, error));
  // Searching backwards from position 0 can only match at the start, so a result of 0 means that
  // the message begins with this text. The system's reason follows it and is not compared.
  EXPECT_EQ(error.rfind("cannot write " + path + ": ", 0), 0u) << error;
}

// PNGOUT asks for the file name and writes the picture there; a file it
// cannot write is the host's error.
TEST(PngOutCommandTest, writesThePictureOrReportsTheHostError) {
  TestFolder folder;
  const std::string written = folder.file("view.png").string();
  const std::string unwritable = folder.file("missing").string() + "/view.png";
  // The script is read in order, each command followed by its answer to the file name prompt. The
  // failing one comes second, after a picture has been written.
  ScriptedHost session({"pngout", written, "pngout", unwritable});
  session.host().runSession(true);
  EXPECT_TRUE(Picture(written).isReadable());
  EXPECT_NE(session.transcript().find("\nEnter the PNG file name: "), std::string::npos);
#ifdef _WIN32
  // The reason in Windows' own wording.
  EXPECT_EQ(session.errors().rfind("cannot write " + unwritable + ": ", 0), 0u) << session.errors();
#else
  EXPECT_EQ(session.errors(), "cannot write " + unwritable + ": No such file or directory\n");
#endif
  EXPECT_TRUE(session.host().hadHostError());
}

} // namespace
