# The fitting of objects on a label: Adjust of a label of 50 objects and the
# free-room search on it (goal: well under a 16 ms frame).
printer_benchmark(bench_fitting SOURCES ${CMAKE_CURRENT_LIST_DIR}/fitting.cpp LIBS fitting)
