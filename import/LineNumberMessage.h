// The messages that name a line of an ASCII file, counted from 0 at the header.
#pragma once

// Printed with the host's "%d" while the number fits an int, as a release-16
// host's formatting may know no wider integer; beyond that with the digits
// written here, so that the text stays the same.

// A vertex line that does not hold three numbers.
void printFormatProblemInLine(long long lineNumber);
// The reader stopped at an empty or end-solid line with more than white space
// after it: the facets there were not read.
void printImportEndedAtLine(long long lineNumber);
