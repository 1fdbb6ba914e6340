# The whole printer on loopback: jobs and raster megabytes per second from
# the first byte sent until the print engine has printed the last page.
if(TARGET printer_qpx_sample)
  printer_benchmark(bench_printer SOURCES ${CMAKE_CURRENT_LIST_DIR}/printer.cpp LIBS printer_qpx_sample framework)
  if(TARGET bench_printer)
    target_include_directories(bench_printer PRIVATE ${CMAKE_SOURCE_DIR}/platform/devicehost/tests)
    add_dependencies(bench_printer printer-launcher property-hub print-engine device-host Jobwarden)
    if(TARGET CalyxJobHandler)
      add_dependencies(bench_printer CalyxJobHandler)
    endif()
  endif()
endif()
