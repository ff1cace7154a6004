// Chooses the operating system's implementation of the text conversions.
#include "TextEncoding.h"

#include "Unix/TextEncoding.inc"
