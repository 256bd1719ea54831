# The assets beside the programs (and, in the browser build, packed into the page's data):
# assets/ copied into the build folder whenever a file in it changes, with the UI font from
# the system's DejaVu package among them. ZEMROLD_UI_FONT names the font for installing,
# ZEMROLD_FONT_ATLAS its baked atlas.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
find_file(ZEMROLD_UI_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED
  DOC "DejaVu Sans, the font of the user interface (Debian: fonts-dejavu-core)")
# Where there is a font baker (the native build), the font's atlas is baked among them too.
set(ZEMROLD_FONT_ATLAS ${CMAKE_BINARY_DIR}/assets/fonts/DejaVuSans.atlas)
set(font_atlas_steps)
if(TARGET zemrold-fontbake)
  set(font_atlas_steps COMMAND zemrold-fontbake ${ZEMROLD_UI_FONT} ${ZEMROLD_FONT_ATLAS} DEPENDS zemrold-fontbake)
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/assets.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${ZEMROLD_UI_FONT} ${CMAKE_BINARY_DIR}/assets/fonts/DejaVuSans.ttf
  ${font_atlas_steps}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets.stamp
  DEPENDS ${asset_files} ${ZEMROLD_UI_FONT}
  COMMENT "Copying the assets beside the programs")
add_custom_target(zemrold_assets DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)
