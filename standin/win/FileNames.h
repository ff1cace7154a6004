// Whether the system keeps a file name as it was given: one interface, each
// operating system's rules behind it.
#pragma once

#include <string>
#include <string_view>

namespace standin::fs {

// Why the system would open or create the file under another name than the
// one given, or nothing when it takes the name as it is. The name is the
// host program's own text (UTF-8, see programFileName). On Windows: a part
// of the path that ends in a dot or a space, a device's name (CON, NUL,
// aux.stl), a character Windows forbids, a colon (a data stream), or text
// that is not Unicode; on POSIX systems every name is kept byte for byte.
std::string nameChangeOf(std::string_view name);

// True when the system takes the two names of files in one folder as one
// name: on Windows regardless of case, elsewhere byte for byte.
bool isSameNameInFolder(std::string_view a, std::string_view b);

} // namespace standin::fs
