# Reading and counting into a printer state file of 100,000 empty sections.
printer_benchmark(bench_printer_state SOURCES ${CMAKE_CURRENT_LIST_DIR}/printer_state.cpp
                  LIBS printer_state test_support)
