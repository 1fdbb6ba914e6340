# The editor screen in the test editor: a full repaint with a 20-object
# label, and a page of the open-file popup's grid with label thumbnails
# drawn from their files.
# It runs the test editor as its tests do, with their window fixture.
if(TARGET test_editor_core AND TARGET GTest::gtest)
  printer_benchmark(bench_editor_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_screen.cpp
                    LIBS test_editor_core test_support ui_test_support GTest::gtest)
  if(TARGET bench_editor_screen)
    add_dependencies(bench_editor_screen resources_TestEditor resources_OVEditor resources_OVControls
                     resources_OVBitmaps)
  endif()
endif()
