// The message for a vertex line that does not hold three numbers.
#pragma once

// Printed with the host's "%d" while the number fits an int, as a release-16
// host's formatting may know no wider integer; beyond that with the digits
// written here, so that the text stays the same.
void printFormatProblemInLine(long long lineNumber);
