// Chooses the operating system's implementation of file reading.
#include "FileSystem.h"

#include "Unix/FileSystem.inc"
