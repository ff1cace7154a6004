// Chooses the operating system's 2D graphics for the canvas.
#include "Canvas.h"

#ifdef _WIN32
#include "Windows/Canvas.inc"
#else
#include "Unix/Canvas.inc"
#endif
