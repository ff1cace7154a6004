// Fuzz target: any bytes as one vertex line of at most 255 characters.
#include "Check.h"

#include "import/LineBuffer.h"
#include "import/ParseVertexLine.h"
#include "standin/host/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace {

// The format message goes to a running host's command line.
standin::Host& host() {
  static standin::ScriptInput input({});
  static std::ostream discarded(nullptr);
  static standin::Host running(input, discarded, discarded);
  return running;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host();
  LineBuffer line;
  const std::size_t length = std::min(size, sizeof line - 1);
  std::memcpy(line, data, length);
  line[length] = '\0';
  double x = 0, y = 0, z = 0;
  if (parseVertexLine(line, x, y, z)) {
    // A point that is not finite is a malformed line, never a result.
    FUZZ_CHECK(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
  }
  return 0;
}
