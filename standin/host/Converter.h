// The host program as the STL-to-DXF converter that ./run hands its
// arguments to: options, output names, refusals, one import in this process
// or several side by side, the worst status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace standin {

// The first argument that makes the host program the converter; the rest
// are the converter's (ConverterOptions.h).
inline constexpr const char* kConverterMode = "--convert";

// What the converter knows of the program it runs in.
struct ConverterProgram {
  std::string name;           // for --version
  std::string version;
  std::string shippedExample; // the model imported when none is given
};

// The transcript goes to transcript (to errors with -o -), the drawing with
// -o - to drawingOutput as it is.
int runConverter(const std::vector<std::string>& arguments, const ConverterProgram& program,
                 std::ostream* progressTerminal, std::ostream& transcript, std::ostream& drawingOutput,
                 std::ostream& errors);

} // namespace standin
