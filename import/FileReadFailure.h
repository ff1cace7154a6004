// The messages for a file that could not be opened or read.
#pragma once

// The file was there when it was chosen but could not be opened now.
void printFileCannotBeOpened();
// A read error is not the end of the file: the faces read before it stay,
// and the user is told that the rest could not be read.
void printFileCannotBeRead();
