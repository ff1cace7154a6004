# The release archive of this build's platform (scripts/release builds the
# three): the modules, the hosts, the libraries they load, the README, the
# shipped examples, the licences of what it bundles and a text of what is
# inside, written to STLIN_DIST_DIR by the target release-archive.
set(STLIN_DIST_DIR ${PROJECT_SOURCE_DIR}/dist CACHE PATH "Where release-archive writes the archive")
set(STLIN_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}" CACHE STRING
  "The time of every member of the release archive, in seconds since 1970")
if(NOT STLIN_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "STLIN_RELEASE: set SOURCE_DATE_EPOCH (scripts/release takes the commit's time)")
endif()

string(TOLOWER ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR} STLIN_RELEASE_PLATFORM)
set(STLIN_RELEASE_NAME stlin-${STLIN_VERSION}-${STLIN_RELEASE_PLATFORM})

install(PROGRAMS $<TARGET_FILE:cadhost-r17> $<TARGET_FILE:cadhost-r16>
  $<TARGET_FILE:Facetra2007> $<TARGET_FILE:Quorvane2004> $<TARGET_FILE:acbr16>
  $<TARGET_FILE:standin-r17> $<TARGET_FILE:standin-r16> ${STLIN_RUNTIME_DLLS}
  DESTINATION . COMPONENT release)
install(FILES README.md DESTINATION . COMPONENT release)
install(FILES examples/sphere.stl examples/cube-ascii.stl DESTINATION examples COMPONENT release)

# The licence of every piece of someone else's code the archive holds: the
# runtime DLLs, and the header libraries compiled into the programs (Boost,
# CLI11), each from its Debian package's copyright file.
list(GET STLIN_BOOST_INCLUDE 0 boost_include)
set(bundled ${STLIN_RUNTIME_DLLS})
foreach(header ${boost_include}/boost/version.hpp /usr/include/CLI/CLI.hpp)
  file(REAL_PATH ${header} found)
  list(APPEND bundled ${found})
endforeach()
set(packages "")
foreach(file IN LISTS bundled)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "STLIN_RELEASE: no Debian package holds ${file}, so its licence is unknown")
  endif()
  string(REGEX REPLACE "[:,].*" "" package "${owner}")
  list(APPEND packages ${package})
endforeach()
list(REMOVE_DUPLICATES packages)
list(SORT packages)
foreach(package IN LISTS packages)
  file(REAL_PATH /usr/share/doc/${package}/copyright copyright)
  install(FILES ${copyright} DESTINATION licences RENAME ${package}.txt COMPONENT release)
endforeach()

set(MODULE_SUFFIX ${CMAKE_SHARED_MODULE_SUFFIX})
if(WIN32)
  set(HOST_FOLDER "")
  set(STLIN_RELEASE_LOADS "the C++ runtime DLLs of the MinGW-w64 compiler\nthey were built with, which are beside them")
else()
  set(HOST_FOLDER "./")
  set(STLIN_RELEASE_LOADS "the system's C and C++ libraries and cairo (on\nDebian: libc6, libstdc++6, libcairo2)")
endif()
list(JOIN packages ", " STLIN_RELEASE_LICENCES)
configure_file(cmake/ReleaseContents.txt.in ${PROJECT_BINARY_DIR}/CONTENTS.txt @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/CONTENTS.txt DESTINATION . COMPONENT release)

add_custom_target(release-archive
  COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DNAME=${STLIN_RELEASE_NAME}
    -DDIST=${STLIN_DIST_DIR} -DEPOCH=${STLIN_SOURCE_DATE_EPOCH} -DZIP=$<BOOL:${WIN32}>
    -P ${PROJECT_SOURCE_DIR}/cmake/ReleaseArchive.cmake
  VERBATIM)
add_dependencies(release-archive cadhost-r17 cadhost-r16 Facetra2007 Quorvane2004 acbr16)
