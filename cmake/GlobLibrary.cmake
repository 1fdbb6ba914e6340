# printer_glob_tests(<prefix> <dir> LIBS <targets...>)
# All <dir>/*_test.cpp make up one test program, <prefix>_tests, so that new
# tests need no edit of a shared CMakeLists.txt. Each test still runs as a
# process of its own under ctest; one program per folder keeps the build's
# links and disk use down.
function(printer_glob_tests prefix dir)
  cmake_parse_arguments(G "" "TIMEOUT" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  list(SORT tests)
  if(G_TIMEOUT)
    printer_test(${prefix}_tests SOURCES ${tests} LIBS ${G_LIBS} TIMEOUT ${G_TIMEOUT})
  else()
    printer_test(${prefix}_tests SOURCES ${tests} LIBS ${G_LIBS})
  endif()
endfunction()
