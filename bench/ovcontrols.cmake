# The control library's speed: a page of the picture grid with twelve
# thumbnails made from PNG files, and a full-screen redraw of a popup over
# a dimmed main window.
printer_benchmark(bench_ovcontrols SOURCES ${CMAKE_CURRENT_LIST_DIR}/ovcontrols.cpp
                  LIBS OVControls platform_display test_support)
if(TARGET bench_ovcontrols)
  target_compile_definitions(bench_ovcontrols PRIVATE PRINTER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
