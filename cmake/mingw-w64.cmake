# Cross build for Windows with Debian's MinGW-w64 compilers (posix threads).
# STLIN_WINDOWS_ARCH picks the processor: x86_64 (the default) or i686.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT STLIN_WINDOWS_ARCH)
  set(STLIN_WINDOWS_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${STLIN_WINDOWS_ARCH})
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STLIN_WINDOWS_ARCH)
set(CMAKE_C_COMPILER ${STLIN_WINDOWS_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${STLIN_WINDOWS_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${STLIN_WINDOWS_ARCH}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${STLIN_WINDOWS_ARCH}-w64-mingw32)
# The 32-bit compiler would do double arithmetic on the x87 unit, in 80-bit
# registers: coordinates parsed from text would be rounded twice and differ
# from the other builds'. SSE2 rounds each step to double, as x86-64 does.
if(STLIN_WINDOWS_ARCH STREQUAL "i686")
  set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
  set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
