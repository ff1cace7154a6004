# A host SDK from outside (STLIN_HOST_SDK=DIR): DIR holds one folder per host
# release, release-17/ and release-16/, each with the SDK's headers in
# include/ (its aggregate header, STLIN_HOST_SDK_HEADER, among them) and the
# libraries a module links in lib/ (on Windows their import libraries). The
# stand-in installs itself in this shape (cmake --install BUILD --component sdk).
set(STLIN_HOST_SDK_HEADER "HostSdkHeaders.h" CACHE STRING
  "The host SDK's aggregate header, which seam/HostSdk.h includes")

# stlin-host-sdk-r<release>: what a module of that release compiles and
# links with.
function(stlin_import_host_sdk release)
  set(root ${STLIN_HOST_SDK}/release-${release})
  if(NOT EXISTS ${root}/include/${STLIN_HOST_SDK_HEADER})
    message(FATAL_ERROR "STLIN_HOST_SDK: ${root}/include/${STLIN_HOST_SDK_HEADER} is missing")
  endif()
  file(GLOB libraries LIST_DIRECTORIES false
    ${root}/lib/*${CMAKE_STATIC_LIBRARY_SUFFIX} ${root}/lib/*${CMAKE_SHARED_LIBRARY_SUFFIX})
  if(NOT libraries)
    message(FATAL_ERROR "STLIN_HOST_SDK: ${root}/lib/ holds no library")
  endif()
  add_library(stlin-host-sdk-r${release} INTERFACE)
  # The SDK's headers are not ours to warn about.
  target_include_directories(stlin-host-sdk-r${release} SYSTEM INTERFACE ${root}/include)
  target_compile_definitions(stlin-host-sdk-r${release} INTERFACE
    "HOST_SDK_HEADER=<${STLIN_HOST_SDK_HEADER}>")
  # Release 17 and later take Windows' wide text.
  if(release GREATER_EQUAL 17)
    target_compile_definitions(stlin-host-sdk-r${release} INTERFACE UNICODE _UNICODE)
  endif()
  # The libraries in any order: an archive's calls into the others resolve.
  list(JOIN libraries "," joined)
  target_link_libraries(stlin-host-sdk-r${release} INTERFACE "$<LINK_GROUP:RESCAN,${joined}>")
endfunction()
