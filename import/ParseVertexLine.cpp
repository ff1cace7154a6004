// Reads the three coordinates of an ASCII STL vertex line.
#include "ParseVertexLine.h"

#include "VertexLineGrammar.h"
#include "seam/HostSdk.h"

#include <cmath>
#include <cstring>

bool parseVertexLine(const char* line, double& x, double& y, double& z) {
  VertexLineGrammar grammar;
  const char* const end = line + std::strlen(line);
  const char* position = boost::spirit::classic::parse(line, end, grammar.word).stop;
  for (double* coordinate : {&x, &y, &z}) {
    const auto step = boost::spirit::classic::parse(position, end, grammar.number);
    // A point at infinity or not a number would be no use in the drawing.
    if (!step.hit || !std::isfinite(grammar.value)) {
      acutPrintf(ACRX_T("\n there is problem in the format of the file!"));
      return false;
    }
    *coordinate = grammar.value;
    position = step.stop;
  }
  return true;
}
