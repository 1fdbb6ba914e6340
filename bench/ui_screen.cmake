# The screen's speed: a full redraw of a full-screen dialog of about 40
# controls, and posting and dispatching messages.
printer_benchmark(bench_ui_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_screen.cpp LIBS platform_display)
