// The floor of any STL import: the file read into memory in one go and, for
// a binary file, every facet's nine singles widened to doubles.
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

} // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "binary") != 0 && std::strcmp(argv[1], "ascii") != 0)) {
    std::fprintf(stderr, "usage: read-floor binary|ascii FILE.stl\n");
    return 2;
  }
  std::vector<char> bytes;
  if (!readWhole(argv[2], bytes)) {
    std::perror(argv[2]);
    return 1;
  }
  const double sum = std::strcmp(argv[1], "binary") == 0 ? widenCorners(bytes) : 0.0;
  std::printf("%zu bytes, corner sum %g\n", bytes.size(), sum);
  return 0;
}
