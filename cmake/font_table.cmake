# The glyph table, generated at build time from Debian's console font into
# FONT_SOURCE. Needs the sources' root directory in FONT_TOOL_ROOT.
find_package(ZLIB REQUIRED)
set(CONSOLE_FONT /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH "PSF1 8x16 console font")
add_executable(make_font ${FONT_TOOL_ROOT}/tools/make_font.cpp)
target_link_libraries(make_font PRIVATE ZLIB::ZLIB)
set(FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_8x16.cpp)
add_custom_command(
  OUTPUT ${FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND make_font ${CONSOLE_FONT} ${FONT_SOURCE}
  DEPENDS make_font ${CONSOLE_FONT}
  COMMENT "Generating the 8x16 glyph table")
