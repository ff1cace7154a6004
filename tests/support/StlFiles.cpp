// STL files for tests.
#include "StlFiles.h"

#include "standin/win/TemporaryFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {
// Builds STL models in memory, writes them to disk and reads files and folders back.
// binaryStlBytes lays out header, count and records, then applies the trailing bytes and the
// truncation, so a test can make a malformed file. writeFile stores the bytes and may keep a
// second copy named by their hash. This helper copies a value as it lies in memory, in the
// machine's own byte order.
void appendLittleEndian(std::string& bytes, const void* value, std::size_t size) {
  bytes.append(static_cast<const char*>(value), size);
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The comparison of builds imports every model the tests write: with
// STLIN_FIXTURE_COPIES naming a folder, each is also kept there, named after
// its contents so that a model many tests write is kept once.
void keepFixtureCopy(const std::filesystem::path& path, const std::string& bytes) {
  const char* folder = std::getenv("STLIN_FIXTURE_COPIES");
  // The extension must match exactly, so "a.STL" is not kept.
  if (folder == nullptr || *folder == '\0' || path.extension() != ".stl") return;
  std::uint64_t hash = 14695981039346656037ull; // FNV-1a
  // Unsigned bytes keep values above 0x7F from being sign-extended into the hash.
  for (const unsigned char each : bytes) hash = (hash ^ each) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.stl", static_cast<unsigned long long>(hash));
  writeBytes(std::filesystem::path(folder) / name, bytes);
}
} // namespace

std::string binaryStlBytes(const BinaryStl& file) {
  std::string bytes = file.header.substr(0, 80);
  // Pads a short header with spaces, since the count must start at byte 80.
  bytes.resize(80, ' ');
  // A count that disagrees with the facets is written as given; 4294967295 becomes the bytes FF FF
  // FF FF.
  const auto count = static_cast<std::int32_t>(
      file.count.value_or(static_cast<std::int64_t>(file.facets.size())));
  appendLittleEndian(bytes, &count, 4);
  for (const FacetCorners& facet : file.facets) {
    const float normal[3] = {0.0f, 0.0f, 1.0f};
    appendLittleEndian(bytes, normal, sizeof normal);
    appendLittleEndian(bytes, facet.data(), sizeof(float) * 9);
    // The explicit length keeps the zero byte. A record is 12 + 36 + 2 = 50 bytes, so two facets
    // make 80 + 4 + 100 = 184.
    bytes.append("\x07\x00", 2);
  }
  bytes += file.trailing;
  // Only ever shortens; the default SIZE_MAX leaves the bytes whole.
  if (file.truncateTo < bytes.size()) bytes.resize(file.truncateTo);
  return bytes;
}

std::string twoFacetFile(FileKind kind) {
  if (kind == FileKind::binary) {
    BinaryStl file;
    file.facets = {FacetCorners{0, 0, 0, 1, 0, 0, 0, 1, 0}, FacetCorners{1, 1, 1, 2, 1, 1, 1, 2, 1}};
    return binaryStlBytes(file);
  }
  return "solid two\n"
         "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
         " endloop\nendfacet\n"
         "facet normal 0 0 1\n outer loop\n  vertex 1 1 1\n  vertex 2 1 1\n  vertex 1 2 1\n"
         " endloop\nendfacet\n"
         "endsolid two\n";
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  writeBytes(path, bytes);
  keepFixtureCopy(path, bytes);
}

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TestFolder::TestFolder() {
  path_ = standin::makeTemporaryFolder("stlin-test-");
  if (path_.empty()) throw std::runtime_error("cannot make a test folder");
}

TestFolder::~TestFolder() {
  // The error code overload reports a failed removal without throwing, which would end the program
  // from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
