// The floor of any STL import: the file read into memory in one go and, for
// a binary file, every facet's nine singles widened to doubles; for a text
// file, optionally every number parsed with std::from_chars.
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

// Sums the widened corners so that the compiler keeps the widening.
double widenCorners(const std::vector<char>& bytes) {
  if (bytes.size() < 84) return 0.0;
  std::uint32_t count = 0;
  std::memcpy(&count, bytes.data() + 80, sizeof count);
  const std::size_t complete = (bytes.size() - 84) / 50;
  if (count > complete) count = static_cast<std::uint32_t>(complete);
  double sum = 0.0;
  for (std::uint32_t facet = 0; facet < count; ++facet) {
    float corners[9];
    std::memcpy(corners, bytes.data() + 84 + 50 * static_cast<std::size_t>(facet) + 12,
                sizeof corners);
    for (const float single : corners) sum += static_cast<double>(single);
  }
  return sum;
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
  std::vector<char> bytes;
  if (!readWhole(argv[2], bytes)) {
    std::perror(argv[2]);
    return 1;
  }
  double sum = 0.0;
  if (std::strcmp(argv[1], "binary") == 0) sum = widenCorners(bytes);
  if (std::strcmp(argv[1], "ascii-parse") == 0) sum = parseNumbers(bytes);
  std::printf("%zu bytes, corner sum %g\n", bytes.size(), sum);
  return 0;
}
