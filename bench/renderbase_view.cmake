# Redrawing the label view: a 4 x 6 inch label with 50 objects on the
# 800 x 480 screen.
printer_benchmark(bench_renderbase_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/renderbase_view.cpp
                  LIBS platform_renderbase platform_display platform_hostlayer test_support)
