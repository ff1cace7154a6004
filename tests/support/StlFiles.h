// Writes STL files for tests (binary records with any count field, and
// text), and reads files and folders back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

typedef std::array<float, 9> FacetCorners; // x, y, z of three vertices

// Two facets of a binary file, the second with corners near a single's limits.
inline const std::vector<FacetCorners> kTwoBinaryFacets = {
    FacetCorners{0.1f, 0.2f, 0.3f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
    FacetCorners{-1.5f, 2.25f, 1e-7f, 3.4e38f, -0.0f, 7.0f, 1.0f, 1.0f, 1.0f}};

struct BinaryStl {
  std::string header = "binary test file";
  std::vector<FacetCorners> facets;
  // The count field; the number of facets when not set.
  std::optional<std::int64_t> count;
  std::string trailing; // bytes after the records
  std::size_t truncateTo = SIZE_MAX;
};

std::string binaryStlBytes(const BinaryStl& file);

enum class FileKind { binary, ascii };
// A small file of either kind: the facets (0 0 0, 1 0 0, 0 1 0) and
// (1 1 1, 2 1 1, 1 2 1).
std::string twoFacetFile(FileKind kind);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string contentsOf(const std::filesystem::path& path);
// The names of the folder's entries, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

// A fresh folder for one test, removed when the test ends.
class TestFolder {
public:
  TestFolder();
  ~TestFolder();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};
