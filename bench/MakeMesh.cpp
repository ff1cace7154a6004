// Writes a deterministic closed, bumpy mesh as a binary or an ASCII STL file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns an even facet count into a ring-by-segment grid, then computes each facet on demand, so no
// mesh is held in memory. main checks the arguments, torusOf picks the grid, and one of the two
// writers asks the torus for facets 0 to count - 1, deriving each normal from the corners. The
// output depends only on the format and the count.
struct Point {
  float x, y, z;
};

// A torus whose tube radius ripples around both of its circles; every
// facet's corners come from a closed grid of rings by segments.
class BumpyTorus {
public:
  BumpyTorus(long rings, long segments) : rings_(rings), segments_(segments) {}

  // Indices wrap by modulo, so ring rings_ gives exactly the floats of ring 0 and the seam closes
  // without a gap. Neither grid size may be zero here.
  Point at(long ring, long segment) const {
    const double pi = 3.14159265358979323846;
    const double u = 2.0 * pi * static_cast<double>(ring % rings_) / static_cast<double>(rings_);
    const double v =
        2.0 * pi * static_cast<double>(segment % segments_) / static_cast<double>(segments_);
    // The tube radius stays within 0.85 and 1.15, so centre is at least 1.85 and the surface never
    // reaches the axis.
    const double tube = 1.0 + 0.15 * std::sin(7.0 * u) * std::cos(5.0 * v);
    const double centre = 3.0 + tube * std::cos(v);
    return Point{static_cast<float>(centre * std::cos(u)), static_cast<float>(centre * std::sin(u)),
                 static_cast<float>(tube * std::sin(v))};
  }

  // Facet 2k and 2k+1 split grid cell k into two triangles.
  void facet(long index, Point corners[3]) const {
    // With 10 segments, index 25 is cell 12, hence ring 1, segment 2, and being odd it takes the
    // a, c, d half.
    const long cell = index / 2;
    const long ring = cell / segments_;
    const long segment = cell % segments_;
    const Point a = at(ring, segment), b = at(ring + 1, segment);
    const Point c = at(ring + 1, segment + 1), d = at(ring, segment + 1);
    // Both halves share the diagonal a-c and wind the same way, which keeps their normals pointing
    // out of the tube.
    if (index % 2 == 0) {
      corners[0] = a, corners[1] = b, corners[2] = c;
    } else {
      corners[0] = a, corners[1] = c, corners[2] = d;
    }
  }

private:
  long rings_;
  long segments_;
};

Point normalOf(const Point corners[3]) {
  const double ux = corners[1].x - corners[0].x, uy = corners[1].y - corners[0].y,
               uz = corners[1].z - corners[0].z;
  const double vx = corners[2].x - corners[0].x, vy = corners[2].y - corners[0].y,
               vz = corners[2].z - corners[0].z;
  double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // A facet without area keeps a zero normal instead of dividing by zero.
  if (length > 0) nx /= length, ny /= length, nz /= length;
  return Point{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
}

// The grid closest to square-ish cells whose two triangles give the count.
BumpyTorus torusOf(long facets) {
  const long cells = facets / 2;
  // Starts near four times as many rings as segments, then steps down to a divisor so that the
  // cells come out exactly. For 1000 facets, 500 cells start at 11 segments and settle on 10, with
  // 50 rings.
  long segments = static_cast<long>(std::sqrt(static_cast<double>(cells) / 4.0));
  while (segments > 1 && cells % segments != 0) --segments;
  // Zero facets give zero segments, which would divide by zero below.
  if (segments < 1) segments = 1;
  return BumpyTorus(cells / segments, segments);
}

void writeBinary(std::FILE* out, long facets, const BumpyTorus& torus) {
  char header[80] = {0};
  std::snprintf(header, sizeof header, "bumpy torus, %ld facets", facets);
  std::fwrite(header, 1, sizeof header, out);
  const std::int32_t count = static_cast<std::int32_t>(facets);
  std::fwrite(&count, sizeof count, 1, out);
  for (long index = 0; index < facets; ++index) {
    // Normal and three corners are 48 contiguous bytes; the two-byte attribute is written apart,
    // since a struct holding both would be padded beyond the 50-byte record.
    Point record[4];
    torus.facet(index, record + 1);
    record[0] = normalOf(record + 1);
    const std::uint16_t attribute = 0;
    std::fwrite(record, sizeof record, 1, out);
    std::fwrite(&attribute, sizeof attribute, 1, out);
  }
}

void writeAscii(std::FILE* out, long facets, const BumpyTorus& torus) {
  std::fprintf(out, "solid bumpy_torus\n");
  for (long index = 0; index < facets; ++index) {
    Point corners[3];
    torus.facet(index, corners);
    const Point normal = normalOf(corners);
    std::fprintf(out, "  facet normal %e %e %e\n    outer loop\n", normal.x, normal.y, normal.z);
    for (const Point& corner : corners) {
      std::fprintf(out, "      vertex %e %e %e\n", corner.x, corner.y, corner.z);
    }
    std::fprintf(out, "    endloop\n  endfacet\n");
  }
  std::fprintf(out, "endsolid bumpy_torus\n");
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "binary") != 0 && std::strcmp(argv[1], "ascii") != 0)) {
    std::fprintf(stderr, "usage: make-mesh binary|ascii FACETS OUT.stl\n");
    return 2;
  }
  const long facets = std::strtol(argv[2], nullptr, 10);
  if (facets < 0 || facets % 2 != 0) {
    std::fprintf(stderr, "make-mesh: the facet count must be even and not negative\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out) {
    std::perror(argv[3]);
    return 1;
  }
  std::vector<char> buffer(1 << 20);
  // setvbuf must come before any other operation on the stream, and the buffer must outlive
  // fclose.
  std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
  const BumpyTorus torus = torusOf(facets);
  if (std::strcmp(argv[1], "binary") == 0) {
    writeBinary(out, facets, torus);
  } else {
    writeAscii(out, facets, torus);
  }
  // Flushing first brings out errors of data still buffered; ferror keeps those of earlier writes.
  const bool written = std::fflush(out) == 0 && !std::ferror(out);
  std::fclose(out);
  if (!written) {
    std::fprintf(stderr, "make-mesh: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
