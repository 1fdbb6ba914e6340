# Each symbology encoded and drawn by the barcode library beside libzint's
# encode and buffer of the same data, with the ratio of the two.
if(TARGET Barcodes)
  find_path(ZINT_INCLUDE_DIR zint.h)
  find_library(ZINT_LIBRARY zint)
  if(ZINT_INCLUDE_DIR AND ZINT_LIBRARY)
    printer_benchmark(bench_barcodes_reference SOURCES ${CMAKE_CURRENT_LIST_DIR}/barcodes_reference.cpp
                      LIBS Barcodes ${ZINT_LIBRARY})
    if(TARGET bench_barcodes_reference)
      target_include_directories(bench_barcodes_reference PRIVATE ${ZINT_INCLUDE_DIR})
    endif()
  else()
    message(STATUS "libzint not found: bench_barcodes_reference is not built")
  endif()
endif()
