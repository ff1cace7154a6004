// On Windows: a file's lines through the stand-in's text-mode stream beside
// its lines through the Windows C runtime's own text mode.
#pragma once

#ifdef _WIN32
#include <filesystem>
#include <string>
#include <vector>

// The lines as std::getline gives them, without their line feeds.
std::vector<std::string> linesThroughTheStream(const std::filesystem::path& path);
std::vector<std::string> linesThroughTheRuntime(const std::filesystem::path& path);
#endif
