// The message for a file whose reading failed before its end.
#pragma once

// A read error is not the end of the file: the faces read before it stay,
// and the user is told that the rest could not be read.
void printFileCannotBeRead();
