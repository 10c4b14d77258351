# --- art: artgen draws the planes, their masks and the program icon from resources/art ---
# The words in the art are set in Debian fonts; without them the art cannot be made. League
# Spartan has no Cyrillic: the words it cannot set are set in Roboto Black.
set(VELBRIN_ART_DISPLAY_FONT /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf)
set(VELBRIN_ART_SMALL_FONT /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf)
set(VELBRIN_ART_FALLBACK_FONT /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf)
set(VELBRIN_ART_FONTS ${VELBRIN_ART_DISPLAY_FONT} ${VELBRIN_ART_SMALL_FONT} ${VELBRIN_ART_FALLBACK_FONT}
  CACHE INTERNAL "the art's display, small and fallback fonts")
foreach(pair "${VELBRIN_ART_DISPLAY_FONT}|fonts-league-spartan" "${VELBRIN_ART_SMALL_FONT}|fonts-dejavu-extra"
             "${VELBRIN_ART_FALLBACK_FONT}|fonts-roboto-unhinted")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 font)
  list(GET pair 1 package)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "The art needs the font ${font}: install the Debian package ${package} "
                        "(tools/install-deps.sh does).")
  endif()
endforeach()

set(VELBRIN_ART_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/art)
file(GLOB VELBRIN_ART_SOURCE_FILES CONFIGURE_DEPENDS ${VELBRIN_ART_SOURCES}/*.txt ${VELBRIN_ART_SOURCES}/*.svg)
set(VELBRIN_ART_DIR ${VELBRIN_GENERATED}/art)
# The desktop icons, a hicolor tree ready to install: icons/hicolor/<N>x<N>/apps/velbrin.png
# and icons/hicolor/scalable/apps/velbrin.svg in the build tree.
set(VELBRIN_ICON_DIR ${CMAKE_BINARY_DIR}/icons CACHE INTERNAL "the program icon's hicolor tree")
file(MAKE_DIRECTORY ${VELBRIN_ART_DIR})

set(VELBRIN_ART_OUTPUTS ${VELBRIN_ART_DIR}/icon-10.txt)
foreach(entry 2000:2200 2001 2002:2202 2003 2004 2006)
  string(REPLACE ":" ";" ids "${entry}")
  list(GET ids 0 id)
  list(APPEND VELBRIN_ART_OUTPUTS ${VELBRIN_ART_DIR}/plane-${id}.bmp)
  list(APPEND VELBRIN_BINARY_RESOURCES "BITMAP ${id} ${VELBRIN_ART_DIR}/plane-${id}.bmp")
  list(LENGTH ids count)
  if(count EQUAL 2)
    list(GET ids 1 mask)
    list(APPEND VELBRIN_ART_OUTPUTS ${VELBRIN_ART_DIR}/mask-${mask}.bmp)
    list(APPEND VELBRIN_BINARY_RESOURCES "BITMAP ${mask} ${VELBRIN_ART_DIR}/mask-${mask}.bmp")
  endif()
endforeach()
# Each language's own copies of the planes with words (the banners, the plate, the title's
# buttons, the panel's labels), which the program takes in place of the English ones.
set(VELBRIN_ART_WORDS ${CMAKE_CURRENT_SOURCE_DIR}/art/words.txt)
foreach(language ${VELBRIN_LANGUAGES})
  foreach(entry 2000:2200 2001 2003 2004)
    string(REPLACE ":" ";" ids "${entry}")
    list(GET ids 0 id)
    list(APPEND VELBRIN_ART_OUTPUTS ${VELBRIN_ART_DIR}/${language}/plane-${id}.bmp)
    list(APPEND VELBRIN_BINARY_RESOURCES "BITMAP ${id} ${VELBRIN_ART_DIR}/${language}/plane-${id}.bmp ${language}")
    list(LENGTH ids count)
    if(count EQUAL 2)
      list(GET ids 1 mask)
      list(APPEND VELBRIN_ART_OUTPUTS ${VELBRIN_ART_DIR}/${language}/mask-${mask}.bmp)
      list(APPEND VELBRIN_BINARY_RESOURCES "BITMAP ${mask} ${VELBRIN_ART_DIR}/${language}/mask-${mask}.bmp ${language}")
    endif()
  endforeach()
endforeach()
# The icon resource AppConfigure names, 32 x 32, in the platform's text form of icons (size,
# palette lines, pixel rows), made from icon.svg like the desktop's icons.
list(APPEND VELBRIN_BINARY_RESOURCES "ICON 10 ${VELBRIN_ART_DIR}/icon-10.txt")
set(VELBRIN_ICON_FILES ${VELBRIN_ICON_DIR}/hicolor/scalable/apps/velbrin.svg)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND VELBRIN_ICON_FILES ${VELBRIN_ICON_DIR}/hicolor/${size}x${size}/apps/velbrin.png)
endforeach()

add_custom_command(OUTPUT ${VELBRIN_ART_OUTPUTS} ${VELBRIN_ICON_FILES}
  COMMAND artgen --sources ${VELBRIN_ART_SOURCES} --out ${VELBRIN_ART_DIR} --icons ${VELBRIN_ICON_DIR}
          --display-font ${VELBRIN_ART_DISPLAY_FONT} --small-font ${VELBRIN_ART_SMALL_FONT}
          --fallback-display-font ${VELBRIN_ART_FALLBACK_FONT} --words ${VELBRIN_ART_WORDS} ${VELBRIN_CATALOGUE_ARGS}
  DEPENDS artgen ${VELBRIN_ART_SOURCE_FILES} ${VELBRIN_ART_DISPLAY_FONT} ${VELBRIN_ART_SMALL_FONT}
          ${VELBRIN_ART_FALLBACK_FONT} ${VELBRIN_CATALOGUES}
  COMMENT "Drawing the art"
  VERBATIM)
list(APPEND VELBRIN_BINARY_DEPENDS ${VELBRIN_ART_OUTPUTS})
add_custom_target(velbrin_icons ALL DEPENDS ${VELBRIN_ICON_FILES})
# --- end of art ---
