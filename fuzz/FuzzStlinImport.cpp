// Fuzz target: any file contents imported with the stlin command in the
// stand-in host of the module's release, both readers and the output.
#include "Check.h"
#include "ScratchFolder.h"
#include "StlModel.h"

#include "import/ImportStlCommand.h"
#include "standin/sdk/AcDbInternals.h"
#include "standin/host/Host.h"
#include "support/DrawingContents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Runs one whole import per input and checks what it leaves in the drawing. The bytes go to a
// scratch file, whose path is scripted as a reply to the command, and the faces are then read back
// from model space. The model in fuzz::classifiesAsBinary decides whether their number must match
// exactly or only stay under a bound.
bool isFinite(const AcGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

std::size_t lineCount(std::string_view bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::writeScratchFile("model.stl", bytes).string();
  standin::ScriptInput replies({"", path});
  std::ostringstream transcript;
  std::ostringstream errors;
  standin::Host host(replies, transcript, errors);

  importStlCommand();

  AcDbDatabase& database = host.database();
  // These checks hold for malformed input too: nothing left open, one zoom and the layer present,
  // even when no face was made.
  FUZZ_CHECK(standin::openObjectCount(database) == 0);
  FUZZ_CHECK(host.zoomCount() == 1);
  FUZZ_CHECK(layerNamed(database, "stl_layer").has_value());
  const std::vector<FaceContents> faces = modelSpaceFaces(database);
  for (const FaceContents& face : faces) {
    FUZZ_CHECK(face.layer == "stl_layer");
    for (const AcGePoint3d& corner : face.corners) FUZZ_CHECK(isFinite(corner));
  }
  if (fuzz::classifiesAsBinary(bytes)) {
    const fuzz::BinaryRecords records = fuzz::binaryRecords(bytes);
    // Records with a corner that is not finite are counted out, so they must add no face.
    FUZZ_CHECK(static_cast<std::int64_t>(faces.size()) == records.finite);
  } else {
    // Seven lines make a facet, so this is only an upper limit: with 9 newlines lineCount gives
    // 10, and one face passes while two fail.
    FUZZ_CHECK(faces.size() * 7 <= lineCount(bytes) + 1);
  }
  FUZZ_CHECK(errors.str().empty());
  return 0;
}
