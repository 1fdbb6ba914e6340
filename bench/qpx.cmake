# Converting QPX print data into job folders, beside LZ4 and base64 alone.
if(TARGET jobhandler_core)
  printer_benchmark(bench_qpx SOURCES ${CMAKE_CURRENT_LIST_DIR}/qpx.cpp LIBS jobhandler_core)
endif()
