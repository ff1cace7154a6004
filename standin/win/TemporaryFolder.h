// A new folder of a unique name in the system's temporary folder.
#pragma once

#include <filesystem>
#include <string>

namespace standin {

// Makes the folder, named prefix and characters of the system's choosing;
// an empty path when it cannot.
std::filesystem::path makeTemporaryFolder(const std::string& prefix);

} // namespace standin
