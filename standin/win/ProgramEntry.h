// The program's entry, which each system starts with arguments of its own
// kind: the program receives them as its own UTF-8 text (TextEncoding.h).
#pragma once

#include <string>
#include <vector>

namespace standin {

// Defined by the program; arguments are those after the program's name.
int programMain(std::vector<std::string> arguments);

} // namespace standin
