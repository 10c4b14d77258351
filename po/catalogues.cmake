# --- catalogues: the languages of po/LINGUAS, compiled into the resources ---
# Each language's catalogue po/LL.po; rescomp builds a string table of its own from it and
# artgen draws the art's words in it. VELBRIN_LANGUAGES is what the rest of the build reads.
set(VELBRIN_PO_DIR ${CMAKE_SOURCE_DIR}/po)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELBRIN_PO_DIR}/LINGUAS)
file(STRINGS ${VELBRIN_PO_DIR}/LINGUAS linguas REGEX "^[^#]")
set(languages "")
set(catalogues "")
set(catalogue_args "")
foreach(line ${linguas})
  string(STRIP "${line}" language)
  if(language STREQUAL "")
    continue()
  endif()
  if(NOT EXISTS ${VELBRIN_PO_DIR}/${language}.po)
    message(FATAL_ERROR "po/LINGUAS names ${language}, but there is no po/${language}.po")
  endif()
  list(APPEND languages ${language})
  list(APPEND catalogues ${VELBRIN_PO_DIR}/${language}.po)
  list(APPEND catalogue_args --catalogue ${language}=${VELBRIN_PO_DIR}/${language}.po)
endforeach()
set(VELBRIN_LANGUAGES ${languages} CACHE INTERNAL "the shipped languages but English")
set(VELBRIN_CATALOGUES ${catalogues} CACHE INTERNAL "their catalogues")
set(VELBRIN_CATALOGUE_ARGS ${catalogue_args} CACHE INTERNAL "the catalogues as the tools take them")

# The template po/velbrin.pot: the resources' texts (potgen) and the desktop files' (xgettext).
# `cmake --build build --target velbrin-pot` remakes it; a test fails when it is out of date.
find_program(VELBRIN_XGETTEXT xgettext REQUIRED)
find_program(VELBRIN_MSGFMT msgfmt REQUIRED)
set(VELBRIN_POT_SCRIPT ${VELBRIN_PO_DIR}/make-pot.sh CACHE INTERNAL "makes the template")
add_custom_target(velbrin-pot
  COMMAND bash ${VELBRIN_POT_SCRIPT} $<TARGET_FILE:potgen> ${VELBRIN_XGETTEXT} ${CMAKE_SOURCE_DIR}
          ${VELBRIN_PO_DIR}/velbrin.pot
  DEPENDS potgen
  COMMENT "Making po/velbrin.pot"
  VERBATIM)
# Brings every catalogue up to the template: new texts appear in them untranslated (English in
# the game until translated), texts gone from the template are kept as obsolete comments.
find_program(VELBRIN_MSGMERGE msgmerge REQUIRED)
set(merges "")
foreach(language ${languages})
  list(APPEND merges COMMAND ${VELBRIN_MSGMERGE} --quiet --update --backup=none --no-wrap
       ${VELBRIN_PO_DIR}/${language}.po ${VELBRIN_PO_DIR}/velbrin.pot)
endforeach()
add_custom_target(velbrin-po-update ${merges} COMMENT "Merging po/velbrin.pot into the catalogues" VERBATIM)
# --- end of catalogues ---
