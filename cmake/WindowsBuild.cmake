# What the cross build for Windows uses in place of the system's packages:
# the header-only libraries from the build machine, GoogleTest built from its
# sources, the compiler's runtime DLLs beside the programs, and Wine to run
# the test programs.

# Only the folders of the header-only libraries, not the system's include
# folder with the build machine's C library in it.
set(STLIN_HEADER_ONLY_INCLUDE ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${STLIN_HEADER_ONLY_INCLUDE})
foreach(folder boost CLI)
  file(CREATE_LINK /usr/include/${folder} ${STLIN_HEADER_ONLY_INCLUDE}/${folder} SYMBOLIC)
endforeach()
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${STLIN_HEADER_ONLY_INCLUDE})
add_library(CLI11::CLI11 ALIAS Boost::headers)

enable_language(RC)

# The 32-bit compiler would do double arithmetic on the x87 unit, in 80-bit
# registers: coordinates parsed from text would be rounded twice and differ
# from the other builds'. SSE2 rounds each step to double, as x86-64 does.
# Set here, not as the toolchain's initial flags, which a build folder made
# before them would never take.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

# Programs and DLLs in one folder, where the loader finds the DLLs they import.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The C++ runtime DLLs the programs and modules load, beside them; the
# release ships them (STLIN_RUNTIME_DLLS, where they came from).
set(STLIN_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${found}" AND EXISTS "${found}")
    file(REAL_PATH ${found} found)
    file(COPY ${found} DESTINATION ${CMAKE_BINARY_DIR})
    list(APPEND STLIN_RUNTIME_DLLS ${found})
  endif()
endforeach()

# Built only when a test program needs it; it names its targets GTest::*.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# The test programs run under Wine, in this build's own Wine prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine)
set(STLIN_WINE_ENVIRONMENT STLIN_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix)
