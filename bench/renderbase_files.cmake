# Opening and saving a label of 500 objects.
printer_benchmark(bench_renderbase_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/renderbase_files.cpp
                  LIBS platform_renderbase test_support)
