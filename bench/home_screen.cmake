# The README's main command until the printer's home screen is drawn: the
# print side started by its launcher, then the label editor on the headless
# screen.
if(TARGET printer-launcher AND TARGET Layoutdesk)
  printer_benchmark(bench_home_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_screen.cpp LIBS test_support)
  if(TARGET bench_home_screen)
    add_dependencies(bench_home_screen printer-launcher property-hub print-engine device-host Jobwarden Layoutdesk)
    if(TARGET CalyxJobHandler)
      add_dependencies(bench_home_screen CalyxJobHandler)
    endif()
  endif()
endif()
