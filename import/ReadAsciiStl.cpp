// The ASCII STL reader: seven lines a facet, one face per facet.
#include "ReadAsciiStl.h"

#include "BeginsWithKeyword.h"
#include "ImportProgress.h"
#include "LineBuffer.h"
#include "LineNumberMessage.h"
#include "ParseVertexLine.h"
#include "output/EnsureLayer.h"
#include "output/FacesOffLayer.h"

namespace {

// An empty line, or one that begins with "endso" after its spaces, stands
// where the next facet would.
bool endsFacets(const char* facetLine) {
  return *facetLine == '\0' || beginsWithKeyword(facetLine, "endso");
}

long long sizeOf(std::istream& file) {
  file.seekg(0, std::ios::end);
  const long long size = file.tellg();
  file.seekg(0);
  return size;
}

bool parseVertex(const char* line, AcGePoint3d& vertex) {
  return parseVertexLine(line, vertex.x, vertex.y, vertex.z);
}

} // namespace

void readAsciiStl(const CString& path, const LayerName& layerName) {
  if (!ensureLayer(narrowLayerName(layerName))) return;
  platform_std::ifstream file(path.GetString());
  FacesOffLayer offLayer(layerName);
  ImportProgress progress(sizeOf(file));
  LineBuffer line;
  file.getline(line, sizeof line);

  // The position of the last line read, counted from 0 at the header.
  // Wide enough for the line count of any file a disk holds.
  long long lineNumber = 0;
  for (int facets = 0;; ++facets) {
    if (progress.stopsBefore(facets, [&file] { return static_cast<long long>(file.tellg()); })) {
      return;
    }
    file.getline(line, sizeof line);
    lineNumber += 1;
    if (endsFacets(line)) return;
    file.getline(line, sizeof line);
    lineNumber += 1;

    AcGePoint3d vertices[3];
    for (AcGePoint3d& vertex : vertices) {
      file.getline(line, sizeof line);
      lineNumber += 1;
      if (!parseVertex(line, vertex)) {
        printFormatProblemInLine(lineNumber);
        return;
      }
    }
    file.getline(line, sizeof line);
    file.getline(line, sizeof line);
    lineNumber += 2;
    if (!offLayer.take(insertFace(vertices[0], vertices[1], vertices[2], layerName))) return;
  }
}
