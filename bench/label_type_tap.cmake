# A tap on a pipe-marker label type of the printer's home screen until the
# started program's first screen is drawn: the whole printer under its
# launcher, the label editor and the pipe-marker programs on headless
# screens.
if(TARGET printer-launcher AND TARGET Layoutdesk AND TARGET Ductlabel AND TARGET EuroDuctlabel)
  printer_benchmark(bench_label_type_tap SOURCES ${CMAKE_CURRENT_LIST_DIR}/label_type_tap.cpp LIBS test_support
                    printer_test_support)
  if(TARGET bench_label_type_tap)
    add_dependencies(bench_label_type_tap printer-launcher property-hub print-engine device-host Jobwarden Layoutdesk
                     Ductlabel EuroDuctlabel)
    if(TARGET CalyxJobHandler)
      add_dependencies(bench_label_type_tap CalyxJobHandler)
    endif()
  endif()
endif()
