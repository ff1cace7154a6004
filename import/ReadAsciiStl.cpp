// The ASCII STL reader: seven lines a facet, one face per facet.
#include "ReadAsciiStl.h"

#include "BeginsWithKeyword.h"
#include "FileReadFailure.h"
#include "ImportProgress.h"
#include "LineBuffer.h"
#include "LineNumberMessage.h"
#include "ParseVertexLine.h"
#include "WhiteSpace.h"
#include "output/EnsureLayer.h"
#include "output/FacesOffLayer.h"

#include <string>

namespace {

// An empty line, or one that begins with "endso" after its spaces, stands
// where the next facet would.
bool endsFacets(const char* facetLine) {
  return *facetLine == '\0' || beginsWithKeyword(facetLine, "endso");
}

// The file's size for the meter (-1 when the stream cannot tell), the stream
// back at the start; false when it cannot get back there.
bool measure(std::istream& file, long long& size) {
  size = file.seekg(0, std::ios::end) ? static_cast<long long>(file.tellg()) : -1;
  file.clear();
  return static_cast<bool>(file.seekg(0));
}

// False when the file could not be read: a read error is not its end. The
// file stream itself, not std::istream: its getline takes a line that its
// buffer holds without the standard stream's sentry.
bool readLine(platform_std::ifstream& file, LineBuffer& line) {
  file.getline(line, sizeof line);
  return !file.bad();
}

// What follows the line the reader stopped at.
enum class Rest { whiteSpace, text, unreadable, stopped };

// Looks at the rest of the file as far as its first character that is no
// white space, checking for the user's break as the facets do.
Rest examineRest(platform_std::ifstream& file, ImportProgress& progress, int facetsRead) {
  constexpr long long kBytesBetweenChecks = 1 << 20;
  // A line cut at its 255th character: the rest of it is no more text.
  bool inCutLine = false;
  if (file.fail()) {
    if (file.eof()) return Rest::whiteSpace;
    file.clear();
    inCutLine = true;
  }
  for (long long examined = 1;; ++examined) {
    const int next = file.get();
    if (next == std::char_traits<char>::eof())
      return file.bad() ? Rest::unreadable : Rest::whiteSpace;
    if (examined % kBytesBetweenChecks == 0 &&
        progress.stopsAt(facetsRead, static_cast<long long>(file.tellg()))) {
      return Rest::stopped;
    }
    if (inCutLine) {
      inCutLine = next != '\n';
    } else if (!isWhiteSpace(next)) {
      return Rest::text;
    }
  }
}

bool parseVertex(const char* line, AcGePoint3d& vertex) {
  return parseVertexLine(line, vertex.x, vertex.y, vertex.z);
}

// How reading the next facet's seven lines ended.
enum class Facet { read, endOfFacets, malformed, unreadable };

// Reads one facet into vertices; lineNumber follows the lines read.
Facet readFacet(platform_std::ifstream& file, LineBuffer& line, long long& lineNumber,
                AcGePoint3d vertices[3]) {
  if (!readLine(file, line)) return Facet::unreadable;
  lineNumber += 1;
  if (endsFacets(line)) return Facet::endOfFacets;
  if (!readLine(file, line)) return Facet::unreadable;
  lineNumber += 1;
  for (int corner = 0; corner < 3; ++corner) {
    if (!readLine(file, line)) return Facet::unreadable;
    lineNumber += 1;
    if (!parseVertex(line, vertices[corner])) return Facet::malformed;
  }
  if (!readLine(file, line) || !readLine(file, line)) return Facet::unreadable;
  lineNumber += 2;
  return Facet::read;
}

} // namespace

void readAsciiStl(const CString& path, const LayerName& layerName) {
  if (!ensureLayer(narrowLayerName(layerName))) return;
  platform_std::ifstream file(path.GetString());
  if (!file.is_open()) {
    printFileCannotBeOpened();
    return;
  }
  long long size = -1;
  if (!measure(file, size)) {
    printFileCannotBeRead();
    return;
  }
  FacesOffLayer offLayer(layerName);
  ImportProgress progress(size);
  LineBuffer line;
  // A header that fails to read leaves the stream failing for the first facet.
  file.getline(line, sizeof line);

  // The position of the last line read, counted from 0 at the header.
  // Wide enough for the line count of any file a disk holds.
  long long lineNumber = 0;
  for (int facets = 0;; ++facets) {
    if (progress.stopsBefore(facets, [&file] { return static_cast<long long>(file.tellg()); })) {
      return;
    }
    AcGePoint3d vertices[3];
    switch (readFacet(file, line, lineNumber, vertices)) {
    case Facet::read: break;
    case Facet::endOfFacets:
      switch (examineRest(file, progress, facets)) {
      case Rest::text: printImportEndedAtLine(lineNumber); break;
      case Rest::unreadable: printFileCannotBeRead(); break;
      case Rest::whiteSpace:
      case Rest::stopped: break;
      }
      return;
    case Facet::malformed: printFormatProblemInLine(lineNumber); return;
    case Facet::unreadable: printFileCannotBeRead(); return;
    }
    if (!offLayer.take(insertFace(vertices[0], vertices[1], vertices[2], layerName))) return;
  }
}
