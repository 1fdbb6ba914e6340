# The TCP intake of the job handler: connections opened, given a short job or
# nothing, and closed, one after another and 50 at a time; the memory and
# threads of the device host holding 1000 idle connections.
printer_benchmark(bench_intake SOURCES ${CMAKE_CURRENT_LIST_DIR}/intake.cpp LIBS test_support framework)
if(TARGET bench_intake)
  add_dependencies(bench_intake property-hub device-host)
  if(TARGET CalyxJobHandler)
    add_dependencies(bench_intake CalyxJobHandler)
  endif()
endif()
