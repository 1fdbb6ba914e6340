# Loading the user interface's resources: every template and string file of
# the modules through the module chain.
printer_benchmark(bench_ui_resources SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_resources.cpp LIBS platform_app test_support)
