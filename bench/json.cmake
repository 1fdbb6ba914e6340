# Reading and writing JSON, ours beside nlohmann-json and RapidJSON.
printer_benchmark(bench_json SOURCES ${CMAKE_CURRENT_LIST_DIR}/json.cpp LIBS framework)
