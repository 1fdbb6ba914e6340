# The label editor's start to its idle home page, and a keystroke on the
# text panel to the repainted screen, headless. It runs the editor's main
# dialog as its tests do, with their fixture.
if(TARGET layoutdesk_core AND TARGET GTest::gtest)
  printer_benchmark(bench_layoutdesk SOURCES ${CMAKE_CURRENT_LIST_DIR}/layoutdesk.cpp
                    LIBS layoutdesk_core platform_display test_support ui_test_support GTest::gtest)
  if(TARGET bench_layoutdesk)
    target_compile_definitions(bench_layoutdesk PRIVATE PRINTER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
endif()
