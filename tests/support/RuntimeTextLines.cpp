// A file's lines through the stand-in's stream and through the Windows C runtime.
#include "RuntimeTextLines.h"

#ifdef _WIN32
#include "standin/win/FileStream.h"
#include "standin/win/RuntimeTextMode.h"

#include <sstream>
#include <stdexcept>

namespace {
// Reads one file by two routes and splits both texts with this same loop, so that a difference in
// the lines comes from the text-mode reading and not from the splitting. Either route throws when
// the file cannot be opened, which keeps that apart from an empty file.
std::vector<std::string> linesOf(std::istream& stream) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}
} // namespace

std::vector<std::string> linesThroughTheStream(const std::filesystem::path& path) {
  winstd::ifstream stream(path.c_str());
  if (!stream.is_open()) throw std::runtime_error("the stream cannot open " + path.string());
  return linesOf(stream);
}

std::vector<std::string> linesThroughTheRuntime(const std::filesystem::path& path) {
  const std::optional<std::string> text = standin::readThroughRuntimeTextMode(path);
  if (!text) throw std::runtime_error("the runtime cannot open " + path.string());
  std::istringstream stream(*text);
  return linesOf(stream);
}
#endif
