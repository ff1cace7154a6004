// The Windows base types, constants and calls that the product's sources use:
// the platform's own on Windows, the stand-in's elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tchar.h>
#else

typedef int BOOL;
typedef unsigned char BYTE;
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef std::intptr_t INT_PTR;
typedef std::intptr_t LRESULT;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef void* LPVOID;
typedef wchar_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

#define WINAPI
#define APIENTRY

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define WM_USER 0x0400

#define IDOK 1
#define IDCANCEL 2

#ifdef UNICODE
typedef WCHAR TCHAR;
#define __T(text) L##text
#else
typedef char TCHAR;
#define __T(text) text
#endif
#define _T(text) __T(text)
#define TEXT(text) __T(text)
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;

// A module's string table entry; the length copied, 0 when there is none.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
#endif

// The file dialog's flags (the common dialogs' header is not part of the above).
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
