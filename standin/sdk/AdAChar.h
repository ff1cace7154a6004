// The host's character type: wide in the release-17 host, narrow in release 16.
#pragma once

#include "../win/WinTypes.h"

#ifdef UNICODE
typedef wchar_t ACHAR;
#define ACRX_T(text) L##text
#else
typedef char ACHAR;
#define ACRX_T(text) text
#endif
