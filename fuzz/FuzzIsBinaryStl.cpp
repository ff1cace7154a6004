// Fuzz target: any file contents classified through the text-mode stream,
// checked against the model of the first two lines.
#include "Check.h"
#include "ScratchFolder.h"
#include "StlModel.h"

#include "seam/HostSdk.h"
#include "import/IsBinaryStl.h"
#include "standin/host/HostText.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const CString path(standin::toHostFileName(fuzz::writeScratchFile("classified.stl", bytes).string()));
  platform_std::ifstream stream(path.GetString());
  FUZZ_CHECK(stream.is_open());
  FUZZ_CHECK(isBinaryStl(stream) == fuzz::classifiesAsBinary(bytes));
  return 0;
}
