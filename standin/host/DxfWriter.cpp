// The DXF writer: the document's layout in one pass over the drawing, the
// faces formatted in parts on all processors and written in their order,
// through the platform's write layer, so that the file appears whole or not at all.
#include "DxfWriter.h"

#include "standin/sdk/AcDbInternals.h"
#include "DxfGroupWriter.h"
#include "IndexColors.h"
#include "LastLayerCache.h"
#include "MemoryReserve.h"
#include "standin/win/AddressSpace.h"
#include "standin/win/FileWrite.h"
#include "standin/win/CodeUnits.h"
#include "standin/win/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <future>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace standin {
namespace {

// Names in the file's code page and its escapes.

void appendEscape(std::string& text, std::uint32_t unit) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
  text += "\\U+";
  text += digits;
}

// A release-12 file is not UTF-8: a name is written in the file's code page,
// Windows-1252, and a character that the code page lacks or a control
// character as \U+XXXX, one beyond U+FFFF as its UTF-16 surrogate pair.
std::string dxfText(std::wstring_view name) {
  std::string text;
  text.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const char32_t code = text::nextCodePoint(name, at);
    const int byte = text::windows1252Byte(code);
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    if (byte >= 0 && !control) {
      text += static_cast<char>(byte);
    } else if (code > 0x10FFFF) {
      text += '?';
    } else if (code > 0xFFFF) {
      const std::uint32_t offset = code - 0x10000;
      appendEscape(text, 0xD800 + (offset >> 10));
      appendEscape(text, 0xDC00 + (offset & 0x3FF));
    } else {
      appendEscape(text, code);
    }
  }
  return text;
}

// Narrow host names are in the ANSI code page, wide ones UTF-16 or UTF-32.
template <class Char>
std::string dxfName(const std::basic_string<Char>& name) {
  if constexpr (std::is_same_v<Char, char>) {
    return dxfText(widenHostText(name));
  } else {
    return dxfText(name);
  }
}

void beginSection(DxfGroupWriter& out, std::string_view name) {
  out.group(0, "SECTION");
  out.group(2, name);
}

void endSection(DxfGroupWriter& out) { out.group(0, "ENDSEC"); }

void beginTable(DxfGroupWriter& out, std::string_view name, std::size_t count) {
  out.group(0, "TABLE");
  out.group(2, name);
  out.group(70, static_cast<int>(count));
}

void endTable(DxfGroupWriter& out) { out.group(0, "ENDTAB"); }

void writeHeader(DxfGroupWriter& out, const AcDbDatabase& database) {
  const AcDbExtents& extents = database.extents();
  const AcGePoint3d origin(0.0, 0.0, 0.0);
  beginSection(out, "HEADER");
  out.group(9, "$ACADVER");
  out.group(1, "AC1009");
  out.group(9, "$DWGCODEPAGE");
  out.group(3, "ANSI_1252");
  out.group(9, "$EXTMIN");
  out.point(10, extents.isEmpty() ? origin : extents.minPoint());
  out.group(9, "$EXTMAX");
  out.point(10, extents.isEmpty() ? origin : extents.maxPoint());
  endSection(out);
}

void writeActiveViewport(DxfGroupWriter& out, const AcDbViewState& view) {
  beginTable(out, "VPORT", 1);
  out.group(0, "VPORT");
  out.group(2, "*ACTIVE");
  out.group(70, 0);
  out.group(10, 0.0); // the viewport fills the screen
  out.group(20, 0.0);
  out.group(11, 1.0);
  out.group(21, 1.0);
  out.group(12, view.center.x);
  out.group(22, view.center.y);
  out.group(13, 0.0); // snap base
  out.group(23, 0.0);
  out.group(14, 1.0); // snap spacing
  out.group(24, 1.0);
  out.group(15, 0.0); // grid spacing
  out.group(25, 0.0);
  out.point(16, AcGePoint3d(0.0, 0.0, 1.0)); // looking down on the plan
  out.point(17, AcGePoint3d(0.0, 0.0, 0.0)); // view target
  out.group(40, view.height);
  const double aspect = view.height > 0.0 ? view.width / view.height : 1.0;
  out.group(41, std::isfinite(aspect) ? aspect : 1.0);
  out.group(42, 50.0); // lens length
  out.group(43, 0.0);  // front and back clipping
  out.group(44, 0.0);
  out.group(50, 0.0); // snap rotation and view twist
  out.group(51, 0.0);
  out.group(71, 0);
  out.group(72, 100); // circle zoom percent
  out.group(73, 1);
  out.group(74, 3);
  out.group(75, 0);
  out.group(76, 0);
  out.group(77, 0);
  out.group(78, 0);
  endTable(out);
}

void writeLinetypes(DxfGroupWriter& out) {
  beginTable(out, "LTYPE", 1);
  out.group(0, "LTYPE");
  out.group(2, "CONTINUOUS");
  out.group(70, 0);
  out.group(3, "Solid line");
  out.group(72, 65);
  out.group(73, 0);
  out.group(40, 0.0);
  endTable(out);
}

// The encoded name of every layer record, by the record's stub.
using LayerNames = std::unordered_map<const AcDbStub*, std::string>;

void writeLayers(DxfGroupWriter& out, const AcDbLayerTable& layers, LayerNames& names) {
  const std::vector<AcDbObjectId>& ids = layers.recordIds();
  beginTable(out, "LAYER", ids.size());
  for (const AcDbObjectId id : ids) {
    const auto* layer = AcDbLayerTableRecord::cast(standin::objectOf(id));
    if (!layer) continue;
    const std::string& name = names.emplace(id.stub(), dxfName(layer->name())).first->second;
    out.group(0, "LAYER");
    out.group(2, name);
    out.group(70, 0);
    out.group(62, layerColorIndex(layer->color()));
    out.group(6, "CONTINUOUS");
  }
  endTable(out);
}

void writeTextStyles(DxfGroupWriter& out) {
  beginTable(out, "STYLE", 1);
  out.group(0, "STYLE");
  out.group(2, "STANDARD");
  out.group(70, 0);
  out.group(40, 0.0); // no fixed height
  out.group(41, 1.0); // width factor
  out.group(50, 0.0);
  out.group(71, 0);
  out.group(42, 2.5); // last height used
  out.group(3, "txt");
  out.group(4, "");
  endTable(out);
}

void writeTables(DxfGroupWriter& out, const AcDbDatabase& database, LayerNames& layerNames) {
  beginSection(out, "TABLES");
  writeActiveViewport(out, database.activeView());
  writeLinetypes(out);
  const auto* layers = AcDbLayerTable::cast(standin::objectOf(database.layerTableId()));
  if (layers) writeLayers(out, *layers, layerNames);
  writeTextStyles(out);
  endSection(out);
}

void writeFace(DxfGroupWriter& out, const AcDbFace& face, std::string_view layer) {
  out.group(0, "3DFACE");
  out.group(8, layer);
  int invisibleEdges = 0;
  for (Adesk::UInt16 corner = 0; corner < 4; ++corner) {
    AcGePoint3d point;
    face.getVertexAt(corner, point);
    out.point(10 + corner, point);
    Adesk::Boolean visible = Adesk::kTrue;
    face.isEdgeVisibleAt(corner, visible);
    if (!visible) invisibleEdges |= 1 << corner;
  }
  out.group(70, invisibleEdges);
}

// A face takes about 310 bytes of text when its coordinates need all their
// digits, and its corners twelve numbers.
constexpr std::size_t kPartBytesPerFace = 320;
constexpr std::size_t kNumbersPerFace = 12;
constexpr std::size_t kFacesPerPart = 8192;

// The faces from begin to end as one part of the file; the layer names it
// meets beyond those given stay with the part.
DxfGroupWriter facesPart(const AcDbEntityIds& ids, std::size_t begin, std::size_t end,
                    LayerNames layerNames) {
  DxfGroupWriter out(kPartBytesPerFace * (end - begin), kNumbersPerFace * (end - begin));
  LastLayerCache<const std::string*> lastLayer;
  const auto nameOf = [&layerNames](AcDbObjectId layerId) {
    auto found = layerNames.find(layerId.stub());
    if (found == layerNames.end()) {
      const auto* layer = AcDbLayerTableRecord::cast(standin::objectOf(layerId));
      found = layerNames.emplace(layerId.stub(), layer ? dxfName(layer->name()) : "0").first;
    }
    return &found->second;
  };
  for (std::size_t index = begin; index < end; ++index) {
    const standin::FaceOf face(ids[index]);
    if (!face.get()) continue; // the only entity the drawing holds
    writeFace(out, *face.get(), *lastLayer.of(*face.get(), nameOf));
  }
  out.finish();
  return out;
}

// Formatting the numbers is most of a large drawing's saving: the parts are
// made on every processor, a few ahead of the one the file takes next. Only
// the drawing's contents are read meanwhile, and nothing changes them.
void writeModelSpace(DxfGroupWriter& out, const AcDbBlockTableRecord& modelSpace,
                     const LayerNames& layerNames, std::size_t ahead, const DxfProgress& progress) {
  const AcDbEntityIds& ids = modelSpace.entityIds();
  std::deque<std::future<DxfGroupWriter>> parts;
  std::size_t next = 0;
  std::size_t written = 0;
  // A file that failed (a full disk, a request to stop) takes no more parts.
  while ((next < ids.size() || !parts.empty()) && !out.hasFailed()) {
    while (next < ids.size() && parts.size() < ahead) {
      const std::size_t end = std::min(ids.size(), next + kFacesPerPart);
      // One part at a time is made on this thread, which needs no stack; so
      // is a drawing of one part, which a thread would only delay.
      const bool besideThis = ahead > 1 && ids.size() > kFacesPerPart;
      const auto policy =
          besideThis ? std::launch::async | std::launch::deferred : std::launch::deferred;
      parts.push_back(std::async(policy, facesPart, std::cref(ids), next, end, layerNames));
      next = end;
    }
    out.insert(parts.front().get());
    parts.pop_front();
    written = std::min(ids.size(), written + kFacesPerPart);
    if (progress) progress(written, ids.size());
  }
}

void writeEntities(DxfGroupWriter& out, const AcDbDatabase& database, LayerNames& layerNames,
                   std::size_t partsAhead, const DxfProgress& progress) {
  beginSection(out, "ENTITIES");
  const auto* modelSpace =
      AcDbBlockTableRecord::cast(standin::objectOf(database.modelSpaceId()));
  if (modelSpace) writeModelSpace(out, *modelSpace, layerNames, partsAhead, progress);
  endSection(out);
}

void writeDrawing(DxfGroupWriter& out, const AcDbDatabase& database, std::size_t partsAhead,
                  const DxfProgress& progress) {
  LayerNames layerNames;
  writeHeader(out, database);
  writeTables(out, database, layerNames);
  beginSection(out, "BLOCKS");
  endSection(out);
  writeEntities(out, database, layerNames, partsAhead, progress);
  out.group(0, "EOF");
}

} // namespace

namespace {

bool writeDxfFile(const AcDbDatabase& database, const std::string& path, std::size_t partsAhead,
                  const DxfProgress& progress, std::string& error) {
  fs::AtomicFileWriter file(path);
  if (file.isGood()) {
    DxfGroupWriter out(file);
    writeDrawing(out, database, partsAhead, progress);
    if (out.finish()) file.commit();
  }
  error = file.error();
  return file.isGood();
}

// Whether the memory holds the parts and the stacks of the threads that make
// them; threads that start and then find no memory keep their stacks, which
// the saving one part at a time would then miss.
bool hasRoomFor(std::size_t partsAhead) {
  constexpr std::size_t kThreadStackBytes = std::size_t{8} << 20;
  return addressSpaceHolds(partsAhead * (kPartBytesPerFace * kFacesPerPart + kThreadStackBytes +
                                         NumberTextCache::kMostBytes));
}

} // namespace

bool writeDxf(AcDbDatabase& database, const std::string& path, std::string& error,
              const DxfProgress& progress) {
  // A drawing that filled the memory is still saved: then one part at a
  // time, which needs a few megabytes, and last in the room of the host's
  // reserve (which the next command takes again).
  const std::size_t workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u) + 1;
  enum Attempt { inParallel, onePartAtATime, inTheReserve };
  for (const Attempt attempt : {inParallel, onePartAtATime, inTheReserve}) {
    if (attempt == inParallel && !hasRoomFor(workers)) continue;
    if (attempt == inTheReserve && !releaseMemoryReserve()) break;
    try {
      return writeDxfFile(database, path, attempt == inParallel ? workers : 1, progress, error);
    } catch (const std::bad_alloc&) {
    }
  }
  error = "cannot write " + path + ": out of memory";
  return false;
}

} // namespace standin
