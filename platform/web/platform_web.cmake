# The platform layer in the browser (included from platform/CMakeLists.txt under emscripten):
# the same core, text through the baked glyphs alone, PNG written without libpng, and the
# page's backend in place of SDL and headless.
file(GLOB VELBRIN_PLATFORM_SOURCES RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
# FreeType's back-end with its fontconfig face lookup, libpng's writer and the stop signals'
# watcher thread have the browser's own forms (or none); the desktop's configuration checks the
# listing.
list(REMOVE_ITEM VELBRIN_PLATFORM_SOURCES text.cpp font_lookup.cpp png_writer.cpp stop_signals.cpp)
add_library(velbrin_platform STATIC ${VELBRIN_PLATFORM_SOURCES} web/png_stored.cpp web/no_stop_signals.cpp)
target_include_directories(velbrin_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(velbrin_platform PRIVATE ${VELBRIN_WARNINGS})
target_link_libraries(velbrin_platform PUBLIC velbrin_resources)
set_source_files_properties(init.cpp PROPERTIES COMPILE_DEFINITIONS
  "VELBRIN_INSTALL_DATA_DIR=\"/\";VELBRIN_DATA_DIR_FROM_BINDIR=\".\"")

add_library(velbrin_platform_web STATIC
  web/c_library_rand.cpp
  web/web_backend.cpp
  web/web_keys.cpp
  web/web_wave.cpp)
target_compile_options(velbrin_platform_web PRIVATE ${VELBRIN_WARNINGS})
target_link_libraries(velbrin_platform_web PUBLIC velbrin_platform)
velbrin_check_listed(velbrin_platform_web ${CMAKE_CURRENT_SOURCE_DIR}/web velbrin_platform)
