// The ASCII STL reader: seven lines a facet, one face per facet.
#include "ReadAsciiStl.h"

#include "LineBuffer.h"
#include "ParseVertexLine.h"
#include "output/EnsureLayer.h"
#include "output/InsertFace.h"

#include <cstring>

namespace {

// An empty line, or one that begins with "endso" after its spaces, stands
// where the next facet would.
bool endsFacets(const char* facetLine) {
  if (*facetLine == '\0') return true;
  while (*facetLine == ' ') ++facetLine;
  return std::strncmp(facetLine, "endso", 5) == 0;
}

bool parseVertex(const char* line, AcGePoint3d& vertex) {
  return parseVertexLine(line, vertex.x, vertex.y, vertex.z);
}

} // namespace

void readAsciiStl(const CString& path, const LayerName& layerName) {
  if (!ensureLayer(narrowLayerName(layerName))) return;
  platform_std::ifstream file(path.GetString());
  LineBuffer line;
  file.getline(line, sizeof line);

  // The position of the last line read, counted from 0 at the header.
  int lineNumber = 0;
  for (;;) {
    file.getline(line, sizeof line);
    lineNumber += 1;
    if (endsFacets(line)) return;
    file.getline(line, sizeof line);

    AcGePoint3d vertices[3];
    lineNumber += 1;
    for (AcGePoint3d& vertex : vertices) {
      file.getline(line, sizeof line);
      lineNumber += 1;
      if (!parseVertex(line, vertex)) {
        acutPrintf(_T("\n there is problem in the format of the file in the line %d!"),
                   lineNumber);
        return;
      }
    }
    file.getline(line, sizeof line);
    file.getline(line, sizeof line);
    lineNumber += 2;
    if (!insertFace(vertices[0], vertices[1], vertices[2], layerName)) return;
  }
}
