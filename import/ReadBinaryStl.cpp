// The binary STL reader: one face per 50-byte facet record.
#include "ReadBinaryStl.h"

#include "EmptyTextSolid.h"
#include "FileReadFailure.h"
#include "ImportProgress.h"

#include "output/EnsureLayer.h"
#include "output/FacesOffLayer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// The three corners of the next record, widened exactly to double; false
// when the file ends before the record does. The record is read whole: a
// read a field cost a seventh of a facet's instructions. Fields are
// little-endian, as is every host this module runs on.
bool readFacet(platform_std::ifstream& file, AcGePoint3d corners[3]) {
  constexpr std::size_t kRecordBytes = 50;
  char record[kRecordBytes];
  if (!file.read(record, sizeof record)) return false;
  float fields[12]; // the normal, then the corners
  std::memcpy(fields, record, sizeof fields);
  for (int corner = 0; corner < 3; ++corner) {
    const float* xyz = fields + 3 * (corner + 1);
    corners[corner].set(xyz[0], xyz[1], xyz[2]);
  }
  return true;
}

bool isFinite(const AcGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

} // namespace

void readBinaryStl(const CString& path, const LayerName& layerName) {
  platform_std::ifstream file(path.GetString(), std::ios::in | std::ios::binary);
  if (!ensureLayer(narrowLayerName(layerName))) return;
  if (!file.is_open()) {
    printFileCannotBeOpened();
    return;
  }
  char start[84]; // the 80-byte header, then the count
  if (!file.read(start, sizeof start)) {
    if (file.bad()) {
      printFileCannotBeRead();
    } else if (!isEmptyTextSolid(
                   std::string_view(start, static_cast<std::size_t>(file.gcount())))) {
      // Most often a file that is no STL file at all: say why nothing arrives.
      acutPrintf(ACRX_T("\n the file ends before its facet count!"));
    }
    return;
  }
  std::int32_t count = 0;
  std::memcpy(&count, start + 80, sizeof count);
  // A count of 2^31 or more reads as negative: no record is read, and the
  // user learns why nothing came.
  if (count < 0) {
    acutPrintf(ACRX_T("\n the facet count is not a number of facets the file can hold!"));
    return;
  }

  int skipped = 0;
  FacesOffLayer offLayer(layerName);
  ImportProgress progress(count);
  for (std::int32_t index = 0; index < count; ++index) {
    if (progress.stopsBefore(index, [index] { return index; })) break;
    AcGePoint3d corners[3];
    if (!readFacet(file, corners)) {
      if (file.bad()) {
        printFileCannotBeRead();
      } else {
        acutPrintf(ACRX_T("\n the file ends after %d of its %d facets!"), static_cast<int>(index),
                   static_cast<int>(count));
      }
      break;
    }
    // A point that is not finite would make the drawing's extents unusable.
    if (!isFinite(corners[0]) || !isFinite(corners[1]) || !isFinite(corners[2])) {
      ++skipped;
      continue;
    }
    if (!offLayer.take(insertFace(corners[0], corners[1], corners[2], layerName))) break;
  }
  if (skipped > 0) {
    acutPrintf(ACRX_T("\n %d facets with invalid coordinates were skipped!"), skipped);
  }
}
