// Makes sure the target layer exists, creating it red when it is missing.
#pragma once

#include <string>

// False, with a message printed, when the host refused the layer.
bool ensureLayer(const std::string& name);
