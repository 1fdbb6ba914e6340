# Starting the label model on a preferences file of 60,000 font folders.
printer_benchmark(bench_preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/preferences.cpp
                  LIBS platform_renderbase test_support)
