# printer_ui_resources(<Module> <folder>)
# Ships a user-interface module's resource folder (templates, strings,
# pictures, language files) beside the programs as <build>/bin/resources/<Module>,
# from where every program links it into the device root it runs in
# (app::InstallResources), and checks its files with check-templates as a test.
function(printer_ui_resources module folder)
  get_filename_component(source ${folder} ABSOLUTE)
  set(dest ${CMAKE_BINARY_DIR}/bin/resources/${module})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/resources_${module}.stamp)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source}/*)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dest}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${dest}
    # The build's own device root once held copies; it links the new folder
    # at its next program start.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/device/Windows/resources/${module}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files}
    COMMENT "Resources of ${module}")
  add_custom_target(resources_${module} ALL DEPENDS ${stamp})
  if(PRINTER_TESTS)
    add_test(NAME resources_${module}.check COMMAND check-templates ${source})
  endif()
endfunction()

# printer_device_files(<name> <folder>)
# Ships files a printer comes with (settings, samples), laid out as in the
# device root, into <build>/bin/device-files, from where every program with a
# screen copies those its device root lacks when it starts
# (app::InstallDeviceFiles).
function(printer_device_files name folder)
  get_filename_component(source ${folder} ABSOLUTE)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/device_files_${name}.stamp)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source}/*)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${CMAKE_BINARY_DIR}/bin/device-files
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files}
    COMMENT "Device files of ${name}")
  add_custom_target(device_files_${name} ALL DEPENDS ${stamp})
endfunction()
