# One page of the print preview: the preview panel composes the job and
# the label panel's preview draws one of its pages.
printer_benchmark(bench_label_preview SOURCES ${CMAKE_CURRENT_LIST_DIR}/label_preview.cpp
                  LIBS platform_renderbase platform_display platform_hostlayer test_support)
