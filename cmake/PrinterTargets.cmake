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
