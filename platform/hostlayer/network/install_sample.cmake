# Copies SOURCE to DESTINATION unless DESTINATION exists, so a network world
# someone set up in the device root is never overwritten.
if(NOT EXISTS "${DESTINATION}")
  get_filename_component(folder "${DESTINATION}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
