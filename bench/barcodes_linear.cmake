# Creating, measuring and drawing each linear barcode symbology at 300 dpi.
if(TARGET Barcodes)
  printer_benchmark(bench_barcodes_linear SOURCES ${CMAKE_CURRENT_LIST_DIR}/barcodes_linear.cpp LIBS Barcodes)
endif()
