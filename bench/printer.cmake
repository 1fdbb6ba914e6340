# The whole printer on loopback: jobs and raster megabytes per second from
# the first byte sent until the print engine has printed the last page.
if(TARGET printer_qpx_sample)
  printer_benchmark(bench_printer SOURCES ${CMAKE_CURRENT_LIST_DIR}/printer.cpp LIBS printer_qpx_sample framework test_support)
  if(TARGET bench_printer)
    add_dependencies(bench_printer printer-launcher property-hub print-engine device-host Jobwarden)
    if(TARGET CalyxJobHandler)
      add_dependencies(bench_printer CalyxJobHandler)
    endif()
  endif()
endif()
