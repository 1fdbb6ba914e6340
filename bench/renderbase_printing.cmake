# Composing labels into print data, and a serial print job of 100 labels.
printer_benchmark(bench_renderbase_printing SOURCES ${CMAKE_CURRENT_LIST_DIR}/renderbase_printing.cpp
                  LIBS platform_renderbase platform_hostlayer test_support)
