# The browser edition (included from the top level under emscripten): the layers compiled to
# WebAssembly, on the resources, music and baked glyphs that a host build made (its tools do
# not run in the browser), linked with the page's JavaScript into the static site in site/.
set(VELBRIN_HOST_BUILD "" CACHE PATH "A desktop build whose resources, music and glyphs the page uses")
foreach(made generated/resources.cpp velbrin-music.s3m velbrin-glyphs.bin icons/hicolor/256x256/apps/velbrin.png)
  if(NOT EXISTS ${VELBRIN_HOST_BUILD}/${made})
    message(FATAL_ERROR "VELBRIN_HOST_BUILD (${VELBRIN_HOST_BUILD}) has no ${made}: build it first (make web does)")
  endif()
endforeach()

add_library(velbrin_resources STATIC ${VELBRIN_HOST_BUILD}/generated/resources.cpp)
target_include_directories(velbrin_resources PUBLIC ${CMAKE_SOURCE_DIR})

foreach(layer ${VELBRIN_LAYERS})
  add_subdirectory(${layer})
endforeach()

set(VELBRIN_SITE ${CMAKE_BINARY_DIR}/site)
set(VELBRIN_PAGE ${CMAKE_SOURCE_DIR}/platform/web/site)
# The nested message loops sleep through Asyncify; only the page's sleep unwinds the stack.
target_link_options(velbrin PRIVATE
  -sASYNCIFY -sASYNCIFY_IMPORTS=[velbrin_web_sleep] -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sEXPORTED_RUNTIME_METHODS=[callMain,FS,IDBFS,UTF8ToString,addRunDependency,removeRunDependency]
  -Wl,--undefined=rand -Wl,--undefined=srand
  -lidbfs.js "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/velbrin_web.js"
  "SHELL:--preload-file ${VELBRIN_HOST_BUILD}/velbrin-music.s3m@/velbrin-music.s3m"
  "SHELL:--preload-file ${VELBRIN_HOST_BUILD}/velbrin-glyphs.bin@/velbrin-glyphs.bin")
set_target_properties(velbrin PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VELBRIN_SITE}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/web/velbrin_web.js;${VELBRIN_HOST_BUILD}/velbrin-music.s3m;${VELBRIN_HOST_BUILD}/velbrin-glyphs.bin")

# The page's own files and the icons beside the program.
set(VELBRIN_PAGE_FILES index.html velbrin-page.js audio-worklet.js manifest.webmanifest)
set(site_files "")
foreach(f ${VELBRIN_PAGE_FILES})
  add_custom_command(OUTPUT ${VELBRIN_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${VELBRIN_PAGE}/${f} ${VELBRIN_SITE}/${f}
    DEPENDS ${VELBRIN_PAGE}/${f})
  list(APPEND site_files ${VELBRIN_SITE}/${f})
endforeach()
foreach(size 128 256)
  set(icon ${VELBRIN_HOST_BUILD}/icons/hicolor/${size}x${size}/apps/velbrin.png)
  add_custom_command(OUTPUT ${VELBRIN_SITE}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${VELBRIN_SITE}/icon-${size}.png DEPENDS ${icon})
  list(APPEND site_files ${VELBRIN_SITE}/icon-${size}.png)
endforeach()
set(svg ${VELBRIN_HOST_BUILD}/icons/hicolor/scalable/apps/velbrin.svg)
add_custom_command(OUTPUT ${VELBRIN_SITE}/icon.svg COMMAND ${CMAKE_COMMAND} -E copy ${svg} ${VELBRIN_SITE}/icon.svg
  DEPENDS ${svg})
list(APPEND site_files ${VELBRIN_SITE}/icon.svg)
# The service worker names every file and a version made of their contents.
add_custom_command(OUTPUT ${VELBRIN_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${VELBRIN_SITE} -DTEMPLATE=${VELBRIN_PAGE}/sw.js
    -P ${CMAKE_SOURCE_DIR}/platform/web/make_service_worker.cmake
  DEPENDS ${site_files} velbrin ${VELBRIN_PAGE}/sw.js ${CMAKE_SOURCE_DIR}/platform/web/make_service_worker.cmake)
add_custom_target(velbrin_site ALL DEPENDS ${site_files} ${VELBRIN_SITE}/sw.js velbrin)
