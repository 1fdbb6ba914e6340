# printer_glob_tests(<prefix> <dir> LIBS <targets...> [PROCESSES] [TIMEOUT <seconds>])
# All <dir>/*_test.cpp make up one test program, <prefix>_tests, so that new
# tests need no edit of a shared CMakeLists.txt; one program per folder keeps
# the build's links and disk use down. PROCESSES and TIMEOUT are
# printer_test's.
function(printer_glob_tests prefix dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  list(SORT tests)
  printer_test(${prefix}_tests SOURCES ${tests} ${ARGN})
endfunction()
