# The pipe-marker wizard's lists: the picture chooser opening on a category
# of 300 pictures and paging through it, the legend page's list filled from
# a legend file of 5000 entries per language, and one type-ahead step over
# that list. They run the pages as their tests do, with the editor
# library's window fixture.
if(TARGET pipe_marker_core AND TARGET GTest::gtest)
  printer_benchmark(bench_pipe_marker_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/pipe_marker_pages.cpp
                    LIBS pipe_marker_core platform_display test_support ui_test_support GTest::gtest)
  if(TARGET bench_pipe_marker_pages)
    target_compile_definitions(bench_pipe_marker_pages PRIVATE PRINTER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
endif()
