// Windows only: GDI+'s own headers, with what they need and do not include.
#pragma once

#include "WinTypes.h"

#include <objidl.h>
// GDI+'s headers use min and max, which NOMINMAX keeps out of windows.h.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>
