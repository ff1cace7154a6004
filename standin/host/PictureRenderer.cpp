// The picture renderer: faces projected, sorted far to near once, filled and
// stroked on the platform's canvas.
#include "PictureRenderer.h"

#include "standin/sdk/AcDbInternals.h"
#include "LastLayerCache.h"
#include "MemoryReserve.h"
#include "standin/win/Canvas.h"
#include "standin/win/FileWrite.h"
#include "standin/win/StopRequests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace standin {
namespace {

struct Vector {
  double x, y, z;
};

Vector operator-(const AcGePoint3d& a, const AcGePoint3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double dot(const AcGePoint3d& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector normalized(const Vector& v) {
  const double length = std::sqrt(dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

// South-east isometric: the eye towards (1, -1, 1), z up on the screen.
const Vector kTowardsEye = normalized({1.0, -1.0, 1.0});
const Vector kScreenRight = normalized({1.0, 1.0, 0.0});
const Vector kScreenUp = cross(kTowardsEye, kScreenRight);
// From above, a little left of the eye, so that the three visible sides of a
// box come out in three different shades.
const Vector kTowardsLight = normalized({0.2, -0.6, 1.0});
constexpr double kAmbient = 0.3;
constexpr double kMargin = 0.05; // of the picture's width and height, on each side
constexpr double kEdgeWidth = 0.5;
constexpr double kEdgeDarkening = 0.55;
// Edges of faces smaller than this, in square pixels, would only darken the
// mesh; so would those of slivers seen edge on. Larger faces are smoothed.
constexpr double kSmallestEdgedArea = 8.0;

using Corners = std::array<AcGePoint3d, 4>;

Corners cornersOf(const AcDbFace& face) {
  Corners corners;
  for (Adesk::UInt16 index = 0; index < 4; ++index) face.getVertexAt(index, corners[index]);
  return corners;
}

// A three-cornered face repeats its last corner.
int distinctCorners(const Corners& corners) { return corners[3] == corners[2] ? 3 : 4; }

double depthOf(const Corners& corners) {
  const int count = distinctCorners(corners);
  double sum = 0.0;
  for (int index = 0; index < count; ++index) sum += dot(corners[index], kTowardsEye);
  return sum / count;
}

// Lambert's law with both sides of a face lit alike.
double brightnessOf(const Corners& corners) {
  const Vector normal = cross(corners[1] - corners[0], corners[2] - corners[0]);
  const double length = std::sqrt(dot(normal, normal));
  if (!(length > 0)) return kAmbient;
  return kAmbient + (1.0 - kAmbient) * std::fabs(dot(normal, kTowardsLight)) / length;
}

// The faces' projected bounds, or those of what a view shows.
struct Frame {
  double left = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = std::numeric_limits<double>::infinity();
  double top = -std::numeric_limits<double>::infinity();

  void add(const AcGePoint3d& point) {
    const double x = dot(point, kScreenRight), y = dot(point, kScreenUp);
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  bool isEmpty() const { return left > right; }
};

Frame windowOf(const AcDbViewState& view) {
  Frame frame;
  for (const double dx : {-0.5, 0.5}) {
    for (const double dy : {-0.5, 0.5}) {
      frame.add({view.center.x + dx * view.width, view.center.y + dy * view.height, view.center.z});
    }
  }
  return frame;
}

using Pixel = CanvasPoint;

// Model units to pixels, the frame centred with a margin all round.
class Projection {
public:
  Projection(const Frame& frame, int width, int height)
      : centerX_((frame.left + frame.right) / 2), centerY_((frame.bottom + frame.top) / 2),
        halfWidth_(width / 2.0), halfHeight_(height / 2.0) {
    const double fitX = width * (1 - 2 * kMargin) / (frame.right - frame.left);
    const double fitY = height * (1 - 2 * kMargin) / (frame.top - frame.bottom);
    scale_ = std::min(fitX, fitY);
    if (!std::isfinite(scale_)) scale_ = std::isfinite(fitX) ? fitX : std::isfinite(fitY) ? fitY : 1.0;
  }
  Pixel operator()(const AcGePoint3d& point) const {
    return {halfWidth_ + (dot(point, kScreenRight) - centerX_) * scale_,
            halfHeight_ - (dot(point, kScreenUp) - centerY_) * scale_};
  }

private:
  double centerX_, centerY_, halfWidth_, halfHeight_, scale_ = 1.0;
};

struct PlacedFace {
  double depth;
  AcDbObjectId face;
};

// Faces in model space, far to near, and the frame around them.
std::vector<PlacedFace> facesFarToNear(const AcDbDatabase& database, Frame& frame) {
  std::vector<PlacedFace> placed;
  const auto* modelSpace =
      AcDbBlockTableRecord::cast(standin::objectOf(database.modelSpaceId()));
  if (!modelSpace) return placed;
  placed.reserve(modelSpace->entityIds().size());
  for (const AcDbObjectId id : modelSpace->entityIds()) {
    const standin::FaceOf face(id);
    if (!face.get()) continue;
    const Corners corners = cornersOf(*face.get());
    for (const AcGePoint3d& corner : corners) frame.add(corner);
    placed.push_back({depthOf(corners), id});
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const PlacedFace& a, const PlacedFace& b) { return a.depth < b.depth; });
  return placed;
}

CanvasColor shadeOf(const Rgb& color, double brightness) {
  return {color.red / 255.0 * brightness, color.green / 255.0 * brightness, color.blue / 255.0 * brightness};
}

double areaOf(const std::array<Pixel, 4>& pixels, int count) {
  double twice = 0.0;
  for (int index = 0; index < count; ++index) {
    const Pixel& a = pixels[index];
    const Pixel& b = pixels[(index + 1) % count];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

void drawFace(Canvas& canvas, const Projection& projection, const AcDbFace& face, const Rgb& color) {
  const Corners corners = cornersOf(face);
  const int count = distinctCorners(corners);
  std::array<Pixel, 4> pixels;
  for (int index = 0; index < 4; ++index) pixels[index] = projection(corners[index]);
  const double brightness = brightnessOf(corners);
  // Smoothed, faces of a pixel or less let what lies beneath them bleed
  // through their seams; drawn sharp, each pixel takes the nearest face.
  const bool small = areaOf(pixels, count) < kSmallestEdgedArea;
  canvas.fillPolygon(pixels.data(), count, shadeOf(color, brightness), small);
  if (small) return;

  // Edge i runs from corner i to the next; a triangle's edge 2 has no length
  // and its edge 3 closes it.
  std::array<CanvasLine, 4> edges;
  int visibleEdges = 0;
  for (int index = 0; index < 4; ++index) {
    Adesk::Boolean visible = Adesk::kTrue;
    face.isEdgeVisibleAt(static_cast<Adesk::UInt16>(index), visible);
    if (visible) edges[visibleEdges++] = {pixels[index], pixels[(index + 1) % 4]};
  }
  canvas.strokeLines(edges.data(), visibleEdges, shadeOf(color, brightness * kEdgeDarkening), kEdgeWidth);
}

// Encoded in memory, written through the write layer.
bool savePng(const Canvas& canvas, const std::string& path, std::string& error) {
  fs::AtomicFileWriter file(path);
  if (file.isGood()) {
    std::string reason;
    const bool encoded =
        canvas.writePng([&file](const char* data, std::size_t size) { return file.write(data, size); }, reason);
    if (file.isGood() && !encoded) {
      error = "cannot write " + path + ": " + reason;
      return false; // the temporary file goes with the writer
    }
    file.commit();
  }
  error = file.error();
  return file.isGood();
}

} // namespace

bool PictureRenderer::writePng(const AcDbDatabase& database, bool zoomed, const std::string& path,
                               std::string& error) const {
  // Last in the room of the host's reserve, which the next command takes again.
  for (const bool inTheReserve : {false, true}) {
    if (inTheReserve && !releaseMemoryReserve()) break;
    try {
      return drawAndSave(database, zoomed, path, error);
    } catch (const std::bad_alloc&) {
    }
  }
  error = "cannot write " + path + ": out of memory";
  return false;
}

bool PictureRenderer::drawAndSave(const AcDbDatabase& database, bool zoomed, const std::string& path,
                                  std::string& error) const {
  Canvas canvas(width_, height_, shadeOf(PictureRenderer::kBackground, 1.0));
  if (!canvas.isValid()) {
    error = "cannot draw a " + std::to_string(width_) + "x" + std::to_string(height_) + " picture: " +
            canvas.error();
    return false;
  }

  Frame faceFrame;
  const std::vector<PlacedFace> faces = facesFarToNear(database, faceFrame);
  const Frame frame = zoomed && !faceFrame.isEmpty() ? faceFrame : windowOf(database.activeView());
  const Projection projection(frame, width_, height_);
  LastLayerCache<Rgb> lastLayer;
  const auto colorOf = [](AcDbObjectId layerId) {
    const auto* record = AcDbLayerTableRecord::cast(standin::objectOf(layerId));
    return record ? displayColor(record->color()) : indexColorOnLight(kForegroundIndex);
  };
  for (const PlacedFace& placed : faces) {
    // A host asked to stop draws no more: the write refuses the picture.
    if (stopRequested() != StopSignal::none) break;
    const standin::FaceOf face(placed.face);
    drawFace(canvas, projection, *face.get(), lastLayer.of(*face.get(), colorOf));
  }
  return savePng(canvas, path, error);
}

} // namespace standin
