# Fails when a program or library that ships defines a test hook: those are
# in a namespace `testing` or are the database's RefusedCalls, and only the
# testing library has them. The testing library itself must show them, so
# that a file whose symbols nm cannot see does not pass unread.
# Usage: cmake -DNM=nm -DSHIPPED="file;..." -DTESTING=library -P ShippedTestHooks.cmake
set(hook_pattern "[^\n]*(::testing::|standin::RefusedCalls)[^\n]*")

function(hooks_in file result)
  execute_process(COMMAND ${NM} -C --defined-only ${file} OUTPUT_VARIABLE symbols
    ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} cannot read ${file}: ${errors}")
  endif()
  string(REGEX MATCHALL "${hook_pattern}" hooks "${symbols}")
  set(${result} "${hooks}" PARENT_SCOPE)
endfunction()

hooks_in(${TESTING} testing_hooks)
foreach(hook failCall interruptCall clearFailures setStopRequest requestUserBreak RefusedCalls)
  if(NOT testing_hooks MATCHES "${hook}")
    message(FATAL_ERROR "the testing library ${TESTING} shows no ${hook}")
  endif()
endforeach()

foreach(file IN LISTS SHIPPED)
  hooks_in(${file} hooks)
  if(hooks)
    string(REPLACE ";" "\n  " listed "${hooks}")
    message(FATAL_ERROR "${file} carries test hooks:\n  ${listed}")
  endif()
endforeach()
list(LENGTH SHIPPED count)
message(STATUS "none of the ${count} shipped files carries a test hook")
