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

# printer_test(<name> SOURCES <files...> LIBS <targets...> [PROCESSES] [TIMEOUT <seconds>])
# One GoogleTest program. Programs that start processes, windows or the whole
# printer (PROCESSES) run each test as a ctest entry of its own, listed when
# ctest runs, labelled "processes" so that CI can run them repeatedly beside
# the rest; TIMEOUT is then per test. Every other program runs in shards of
# about two source files' tests each, one process per shard, so that the
# suite does not pay a program start for every one of its thousands of tests.
function(printer_test name)
  if(NOT PRINTER_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "PROCESSES" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  printer_test_compile_options(${name})
  # Most of a test file's compile time is reading the headers it shares with
  # its neighbours: a few files are compiled as one.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # Tests find built programs through $PRINTER_BIN_DIR and the sources
  # through the PRINTER_SOURCE_DIR definition.
  target_compile_definitions(${name} PRIVATE PRINTER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(environment "PRINTER_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  if(T_PROCESSES)
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 300)
    endif()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${environment}" LABELS processes)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 1500)
  endif()
  list(LENGTH T_SOURCES count)
  math(EXPR shards "(${count} + 1) / 2")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}.${index} COMMAND ${name})
    set_tests_properties(${name}.${index} PROPERTIES TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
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
