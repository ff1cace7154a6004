// The DXF writer: one pass over the drawing into a large buffer that goes to a
// temporary file beside the target, renamed over it once it is complete; the
// faces are formatted in parts on all processors, and written in their order.
#include "DxfWriter.h"

#include "standin/sdk/AcDbInternals.h"
#include "standin/win/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace standin {
namespace {

// The file's text, gathered in one buffer and handed to the file in large
// blocks, so that a million faces cost no more than formatting their numbers.
class DxfOutput {
public:
  explicit DxfOutput(std::FILE* file) : file_(file), buffer_(kBufferSize) {}
  // A part of the file made apart, which insert() then puts in its place;
  // room for about that many bytes is made at once.
  explicit DxfOutput(std::size_t expectedBytes) : file_(nullptr), buffer_(kPartBufferSize) {
    kept_.reserve(expectedBytes);
  }

  void group(int code, std::string_view value) {
    writeCode(code);
    append(value);
    append("\n");
  }
  // The shortest text that reads back as the same double.
  void group(int code, double value) {
    writeCode(code);
    reserve(kMaxNumber);
    char* const start = buffer_.data() + used_;
    char* const end = std::to_chars(start, start + kMaxNumber, value).ptr;
    *end = '\n';
    used_ += static_cast<std::size_t>(end - start) + 1;
  }
  void group(int code, int value) {
    writeCode(code);
    writeInteger(value);
    append("\n");
  }
  // A point as the three groups code (x), code + 10 (y) and code + 20 (z).
  void point(int code, const AcGePoint3d& point) {
    group(code, point.x);
    group(code + 10, point.y);
    group(code + 20, point.z);
  }

  // Hands the rest to the file; false when any write failed, with errno kept.
  bool finish() {
    flush();
    return !failed_;
  }
  int errorNumber() const { return errorNumber_; }

  // Puts the text of a finished part at this point of the file.
  void insert(const DxfOutput& part) {
    flush();
    put(part.kept_.data(), part.kept_.size());
  }

private:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;
  static constexpr std::size_t kPartBufferSize = std::size_t{1} << 16;
  static constexpr std::size_t kMaxNumber = 32; // the longest double and its line end

  // Group codes stand right-aligned in three columns, as DXF files have them.
  // Every code the file uses has at most three digits: they are put in place
  // directly, which a million faces' fourteen codes each make worth it.
  void writeCode(int code) {
    if (code < 0 || code > 999) {
      if (code < 10) append("  ");
      writeInteger(code);
      append("\n");
      return;
    }
    char text[4] = {' ', ' ', static_cast<char>('0' + code % 10), '\n'};
    if (code >= 10) text[1] = static_cast<char>('0' + code / 10 % 10);
    if (code >= 100) text[0] = static_cast<char>('0' + code / 100);
    append(std::string_view(text, sizeof text));
  }
  void writeInteger(int value) {
    reserve(kMaxNumber);
    char* const start = buffer_.data() + used_;
    used_ += static_cast<std::size_t>(std::to_chars(start, start + kMaxNumber, value).ptr - start);
  }
  void append(std::string_view text) {
    reserve(text.size());
    if (text.size() > buffer_.size()) {
      put(text.data(), text.size());
      return;
    }
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void reserve(std::size_t size) {
    if (buffer_.size() - used_ < size) flush();
  }
  void flush() {
    put(buffer_.data(), used_);
    used_ = 0;
  }
  void put(const char* data, std::size_t size) {
    if (failed_ || size == 0) return;
    if (!file_) {
      kept_.append(data, size);
      return;
    }
    if (std::fwrite(data, 1, size, file_) != size) {
      failed_ = true;
      errorNumber_ = errno;
    }
  }

  std::FILE* file_; // none for a part, which keeps its text
  std::string kept_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
  int errorNumber_ = 0;
};

void appendEscape(std::string& text, std::uint32_t unit) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
  text += "\\U+";
  text += digits;
}

// The byte of a character in the file's code page, Windows-1252, or 0.
unsigned char codePageByte(std::uint32_t code) {
  if ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF)) {
    return static_cast<unsigned char>(code);
  }
  static constexpr std::uint16_t kUpperControls[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (unsigned index = 0; index < 32; ++index) {
    if (kUpperControls[index] != 0 && kUpperControls[index] == code) {
      return static_cast<unsigned char>(0x80 + index);
    }
  }
  return 0;
}

// A release-12 file is not UTF-8: a name is written in the file's code page,
// and a character that the code page lacks as \U+XXXX, one beyond U+FFFF as
// its UTF-16 surrogate pair.
std::string dxfText(std::wstring_view codePoints) {
  std::string text;
  text.reserve(codePoints.size());
  for (const wchar_t character : codePoints) {
    const auto code = static_cast<std::uint32_t>(character);
    if (const unsigned char byte = codePageByte(code)) {
      text += static_cast<char>(byte);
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

// Host names are UTF-8 in the narrow release, code points in the wide one.
template <class Char>
std::string dxfName(const std::basic_string<Char>& name) {
  if constexpr (std::is_same_v<Char, char>) {
    return dxfText(widen(name));
  } else {
    return dxfText(name);
  }
}

struct BasicColor {
  int index;
  int red, green, blue;
};

// The seven basic index colours; 7 is drawn in the foreground colour, white
// on a dark background and black on a light one, so it stands for both.
constexpr BasicColor kBasicColors[] = {
    {1, 255, 0, 0},   {2, 255, 255, 0}, {3, 0, 255, 0},     {4, 0, 255, 255},
    {5, 0, 0, 255},   {6, 255, 0, 255}, {7, 255, 255, 255}, {7, 0, 0, 0},
};

// Release 12 knows index colours only: a true colour becomes the nearest
// basic one.
int layerColorIndex(const AcCmColor& color) {
  constexpr int kForeground = 7;
  switch (color.colorMethod()) {
  case AcCmEntityColor::kByACI: {
    const int index = color.colorIndex();
    return index >= 1 && index <= 255 ? index : kForeground;
  }
  case AcCmEntityColor::kByColor: {
    int nearest = kForeground;
    long nearestDistance = -1;
    for (const BasicColor& basic : kBasicColors) {
      const long red = color.red() - basic.red;
      const long green = color.green() - basic.green;
      const long blue = color.blue() - basic.blue;
      const long distance = red * red + green * green + blue * blue;
      if (nearestDistance < 0 || distance < nearestDistance) {
        nearest = basic.index;
        nearestDistance = distance;
      }
    }
    return nearest;
  }
  default:
    return kForeground; // by layer or by block means nothing for a layer itself
  }
}

void beginSection(DxfOutput& out, std::string_view name) {
  out.group(0, "SECTION");
  out.group(2, name);
}

void endSection(DxfOutput& out) { out.group(0, "ENDSEC"); }

void beginTable(DxfOutput& out, std::string_view name, std::size_t count) {
  out.group(0, "TABLE");
  out.group(2, name);
  out.group(70, static_cast<int>(count));
}

void endTable(DxfOutput& out) { out.group(0, "ENDTAB"); }

void writeHeader(DxfOutput& out, const AcDbDatabase& database) {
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

void writeActiveViewport(DxfOutput& out, const AcDbViewState& view) {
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
  out.group(41, view.height > 0.0 ? view.width / view.height : 1.0);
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

void writeLinetypes(DxfOutput& out) {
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

void writeLayers(DxfOutput& out, const AcDbLayerTable& layers, LayerNames& names) {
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

void writeTextStyles(DxfOutput& out) {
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

void writeTables(DxfOutput& out, const AcDbDatabase& database, LayerNames& layerNames) {
  beginSection(out, "TABLES");
  writeActiveViewport(out, database.activeView());
  writeLinetypes(out);
  const auto* layers = AcDbLayerTable::cast(standin::objectOf(database.layerTableId()));
  if (layers) writeLayers(out, *layers, layerNames);
  writeTextStyles(out);
  endSection(out);
}

void writeFace(DxfOutput& out, const AcDbFace& face, std::string_view layer) {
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

using EntityIds = std::deque<AcDbObjectId>;

// A face takes about 310 bytes of text when its coordinates need all their digits.
constexpr std::size_t kPartBytesPerFace = 320;

// The faces from begin to end as one part of the file; the layer names it
// meets beyond those given stay with the part.
DxfOutput facesPart(const EntityIds& ids, std::size_t begin, std::size_t end,
                    LayerNames layerNames) {
  DxfOutput out(kPartBytesPerFace * (end - begin));
  // Faces come in runs on one layer: the last name found serves the next face.
  const AcDbStub* lastLayer = nullptr;
  const std::string* lastName = nullptr;
  for (std::size_t index = begin; index < end; ++index) {
    const auto* face = AcDbFace::cast(standin::objectOf(ids[index]));
    if (!face) continue; // the only entity the drawing holds
    const AcDbObjectId layerId = face->layerId();
    if (layerId.stub() != lastLayer || !lastName) {
      auto found = layerNames.find(layerId.stub());
      if (found == layerNames.end()) {
        const auto* layer = AcDbLayerTableRecord::cast(standin::objectOf(layerId));
        found = layerNames.emplace(layerId.stub(), layer ? dxfName(layer->name()) : "0").first;
      }
      lastLayer = layerId.stub();
      lastName = &found->second;
    }
    writeFace(out, *face, *lastName);
  }
  out.finish();
  return out;
}

// Formatting the numbers is most of a large drawing's saving: the parts are
// made on every processor, a few ahead of the one the file takes next. Only
// the drawing's contents are read meanwhile, and nothing changes them.
void writeModelSpace(DxfOutput& out, const AcDbBlockTableRecord& modelSpace,
                     const LayerNames& layerNames) {
  constexpr std::size_t kFacesPerPart = 8192;
  const EntityIds& ids = modelSpace.entityIds();
  const std::size_t ahead = std::clamp(std::thread::hardware_concurrency(), 1u, 16u) + 1;
  std::deque<std::future<DxfOutput>> parts;
  std::size_t next = 0;
  while (next < ids.size() || !parts.empty()) {
    while (next < ids.size() && parts.size() < ahead) {
      const std::size_t end = std::min(ids.size(), next + kFacesPerPart);
      parts.push_back(std::async(std::launch::async | std::launch::deferred, facesPart,
                                 std::cref(ids), next, end, layerNames));
      next = end;
    }
    out.insert(parts.front().get());
    parts.pop_front();
  }
}

void writeEntities(DxfOutput& out, const AcDbDatabase& database, LayerNames& layerNames) {
  beginSection(out, "ENTITIES");
  const auto* modelSpace =
      AcDbBlockTableRecord::cast(standin::objectOf(database.modelSpaceId()));
  if (modelSpace) writeModelSpace(out, *modelSpace, layerNames);
  endSection(out);
}

void writeDrawing(DxfOutput& out, const AcDbDatabase& database) {
  LayerNames layerNames;
  writeHeader(out, database);
  writeTables(out, database, layerNames);
  beginSection(out, "BLOCKS");
  endSection(out);
  writeEntities(out, database, layerNames);
  out.group(0, "EOF");
}

std::string cannotWrite(const std::string& path, int errorNumber) {
  return "cannot write " + path + ": " + std::strerror(errorNumber);
}

} // namespace

bool writeDxf(AcDbDatabase& database, const std::string& path, std::string& error) {
  // The finished file is renamed over the target: that must never replace a
  // device or anything else that is not a plain file.
  std::error_code statusError;
  const std::filesystem::file_status target = std::filesystem::status(path, statusError);
  if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target)) {
    error = "cannot write " + path + ": not a regular file";
    return false;
  }
  const std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) {
    error = cannotWrite(path, errno);
    return false;
  }
  DxfOutput out(file);
  writeDrawing(out, database);
  bool written = out.finish();
  int errorNumber = out.errorNumber();
  if (std::fclose(file) != 0 && written) {
    written = false;
    errorNumber = errno;
  }
  if (written && std::rename(partial.c_str(), path.c_str()) != 0) {
    written = false;
    errorNumber = errno;
  }
  if (!written) {
    std::remove(partial.c_str());
    error = cannotWrite(path, errorNumber);
  }
  return written;
}

} // namespace standin
