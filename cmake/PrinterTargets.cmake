# printer_test_compile_options(<target>)
# Test programs make up most of what the test build compiles, and their code
# is assertions and fixtures, not the code under test: they are compiled
# without optimisation and without the undefined-behaviour checks, which
# halves their compile time. The libraries they test keep the build's own
# flags, and the address checks stay everywhere.
function(printer_test_compile_options target)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(PRINTER_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# printer_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program; each of its tests becomes one ctest entry, listed
# when ctest runs so that the build never has to execute test programs.
function(printer_test name)
  if(NOT PRINTER_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  printer_test_compile_options(${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # Tests find built programs through $PRINTER_BIN_DIR and the sources
  # through the PRINTER_SOURCE_DIR definition.
  target_compile_definitions(${name} PRIVATE PRINTER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(props TIMEOUT ${T_TIMEOUT} ENVIRONMENT "PRINTER_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()

# printer_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program, plus a short smoke run under ctest so that a
# benchmark that no longer runs is noticed.
function(printer_benchmark name)
  if(NOT PRINTER_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  if(PRINTER_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(${name}.smoke PROPERTIES LABELS bench TIMEOUT 600
      ENVIRONMENT "PRINTER_BIN_DIR=${CMAKE_BINARY_DIR}/bin;PRINTER_SOURCE_DIR=${CMAKE_SOURCE_DIR};PRINTER_BENCH_SMOKE=1")
  endif()
endfunction()

# printer_window_test(<target> TIMEOUT <seconds>)
# Runs a test program that opens real windows under a virtual X server of its
# own; SDL's and Xlib's own allocations are left unchecked (the framework's
# are checked by the headless tests).
function(printer_window_test target)
  cmake_parse_arguments(W "" "TIMEOUT" "" ${ARGN})
  add_test(NAME ${target}
           COMMAND ${PROJECT_SOURCE_DIR}/testsupport/scripts/run-under-xvfb.sh $<TARGET_FILE:${target}>)
  set_tests_properties(${target} PROPERTIES TIMEOUT ${W_TIMEOUT} LABELS processes
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;PRINTER_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
