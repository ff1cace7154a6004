// The floor of any STL import: for a binary file the records streamed and
// every facet's nine singles widened to doubles; a text file read into
// memory in one go and, optionally, every number parsed with std::from_chars.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool readWhole(const char* path, std::vector<char>& bytes) {
  const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status;
  if (::fstat(descriptor, &status) != 0) {
    ::close(descriptor);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
    if (count <= 0) break;
    filled += static_cast<std::size_t>(count);
  }
  ::close(descriptor);
  bytes.resize(filled);
  return true;
}

// The least work of any binary import: the head read, the records streamed
// in blocks and every facet's nine singles widened into an array made for
// all of them before the first record arrives.
bool widenCorners(const char* path, double& sum) {
  const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  char head[84];
  std::uint32_t count = 0;
  if (::read(descriptor, head, sizeof head) == static_cast<ssize_t>(sizeof head)) {
    std::memcpy(&count, head + 80, sizeof count);
  }
  constexpr std::size_t kRecord = 50;
  constexpr std::size_t kRecordsABlock = 4096;
  std::vector<double> corners(9 * static_cast<std::size_t>(count));
  std::vector<char> block(kRecord * kRecordsABlock);
  std::size_t facet = 0;
  while (facet < count) {
    const std::size_t wanted = kRecord * std::min<std::size_t>(kRecordsABlock, count - facet);
    std::size_t filled = 0;
    while (filled < wanted) {
      const ssize_t got = ::read(descriptor, block.data() + filled, wanted - filled);
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    for (std::size_t record = 0; record < filled / kRecord; ++record, ++facet) {
      float singles[9];
      std::memcpy(singles, block.data() + kRecord * record + 12, sizeof singles);
      for (int at = 0; at < 9; ++at) corners[9 * facet + at] = static_cast<double>(singles[at]);
    }
    if (filled < wanted) break;
  }
  ::close(descriptor);
  // Sums the widened corners so that the compiler keeps the widening.
  for (std::size_t at = 0; at < 9 * facet; ++at) sum += corners[at];
  return true;
}

// Every number of the text, each where a digit, sign or point begins one.
double parseNumbers(const std::vector<char>& bytes) {
  const char* position = bytes.data();
  const char* const end = position + bytes.size();
  double sum = 0.0;
  while (position < end) {
    const char c = *position;
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      double value = 0.0;
      const auto parsed = std::from_chars(position + (c == '+'), end, value);
      if (parsed.ec == std::errc()) {
        sum += value;
        position = parsed.ptr;
        continue;
      }
    }
    ++position;
  }
  return sum;
}

} // namespace

int main(int argc, char** argv) {
  const bool known = argc == 3 && (std::strcmp(argv[1], "binary") == 0 ||
                                   std::strcmp(argv[1], "ascii") == 0 ||
                                   std::strcmp(argv[1], "ascii-parse") == 0);
  if (!known) {
    std::fprintf(stderr, "usage: read-floor binary|ascii|ascii-parse FILE.stl\n");
    return 2;
  }
  double sum = 0.0;
  if (std::strcmp(argv[1], "binary") == 0) {
    if (!widenCorners(argv[2], sum)) {
      std::perror(argv[2]);
      return 1;
    }
    std::printf("corner sum %g\n", sum);
    return 0;
  }
  std::vector<char> bytes;
  if (!readWhole(argv[2], bytes)) {
    std::perror(argv[2]);
    return 1;
  }
  if (std::strcmp(argv[1], "ascii-parse") == 0) sum = parseNumbers(bytes);
  std::printf("%zu bytes, number sum %g\n", bytes.size(), sum);
  return 0;
}
