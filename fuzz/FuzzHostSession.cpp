// Fuzz target: any script, one command or reply a line, run by the host of
// the module's release with the module loaded.
#include "Check.h"
#include "ScratchFolder.h"

#include "standin/host/Host.h"
#include "standin/host/CommandLine.h"
#include "standin/sdk/AcDbInternals.h"
#include "standin/host/ModuleLoader.h"
#include "support/DrawingContents.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxLines = 32;

// A session reads and writes files by the names it is given: keep every name
// inside the scratch folder, which holds one file of each encoding.
std::string confined(std::string line) {
  for (std::size_t dots; (dots = line.find("..")) != std::string::npos;) line.erase(dots, 1);
  const std::size_t start = line.find_first_not_of('/');
  return start == std::string::npos ? std::string() : line.substr(start);
}

std::vector<std::string> scriptLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty() && lines.size() < kMaxLines) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    lines.push_back(confined(std::string(bytes.substr(0, end))));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return lines;
}

void prepareFolder() {
  static const bool prepared = [] {
    fuzz::writeScratchFile("binary.stl",
                           std::string(80, 'b') + std::string("\x02\0\0\0", 4) +
                               std::string(100, '\x3f'));
    fuzz::writeScratchFile("ascii.stl",
                           "solid s\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n"
                           "   vertex 1 0 0\n   vertex 0 1 0\n  endloop\n endfacet\nendsolid s\n");
    // The module under its own name too, so that a script can unload and load it.
    std::filesystem::create_symlink(MODULE_FILE, fuzz::scratchFolder() / "module.so");
    std::error_code failed;
    std::filesystem::current_path(fuzz::scratchFolder(), failed);
    if (failed) std::abort();
    return true;
  }();
  (void)prepared;
}

bool isFinite(const AcGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  prepareFolder();
  standin::ScriptInput script(scriptLines(std::string_view(reinterpret_cast<const char*>(data), size)));
  std::ostream discarded(nullptr);
  standin::Host host(script, discarded, discarded);
  // Saving goes to one file of the folder, whatever name the script gives,
  // and once a session: the writer's cost would dwarf the rest.
  bool saved = false;
  host.addBuiltinCommand("DXFOUT", [&host, &saved] {
    std::string name, error;
    if (host.commandLine().prompt(ACRX_T("\nEnter the DXF file name: "), name) ==
            standin::CommandLine::Reply::normal &&
        !saved) {
      saved = true;
      host.saveDxf((fuzz::scratchFolder() / "saved.dxf").string(), error);
    }
  });
  // Pictures are not part of the import: the reply is taken, nothing drawn.
  host.addBuiltinCommand("PNGOUT", [&host] {
    std::string name;
    host.commandLine().prompt(ACRX_T("\nEnter the PNG file name: "), name);
  });
  std::string error;
  FUZZ_CHECK(host.modules().load(MODULE_FILE, error));
  host.runSession(false);

  AcDbDatabase& database = host.database();
  FUZZ_CHECK(standin::openObjectCount(database) == 0);
  for (const FaceContents& face : modelSpaceFaces(database)) {
    for (const AcGePoint3d& corner : face.corners) FUZZ_CHECK(isFinite(corner));
  }
  return 0;
}
