# printer_ui_resources(<Module> <folder>)
# Installs a user-interface module's resource folder (templates, strings,
# pictures, language files) into the build's device root as
# <build>/device/Windows/resources/<Module>, where the programs look for it
# when PRINTER_DEVICE_ROOT is <build>/device, and checks its files with
# check-templates as a test.
set(PRINTER_UI_PROGRAM_FOLDER ${CMAKE_BINARY_DIR}/device/Windows)

function(printer_ui_resources module folder)
  get_filename_component(source ${folder} ABSOLUTE)
  set(dest ${PRINTER_UI_PROGRAM_FOLDER}/resources/${module})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/resources_${module}.stamp)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source}/*)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dest}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${dest}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files}
    COMMENT "Resources of ${module}")
  add_custom_target(resources_${module} ALL DEPENDS ${stamp})
  if(PRINTER_TESTS)
    add_test(NAME resources_${module}.check COMMAND check-templates ${source})
  endif()
endfunction()
