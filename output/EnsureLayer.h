// Makes sure the target layer exists, creating it red when it is missing.
#pragma once

#include <string>

// The name comes narrow, in the host's code page, as the command has always
// handed it on: a character outside the code page has become "?" by then,
// which the layer-name check refuses.
// False, with a message printed, when the host refused the layer.
bool ensureLayer(const std::string& name);
