# Binary resources made by the host tools at build time. Each tool keeps its own block.

# --- sound effects: sfxgen synthesises the nine WAVE resources ---
set(VELBRIN_SFX_IDS 4000 4001 4003 4004 4005 4007 4008 4009 4010)
set(VELBRIN_SFX_FILES "")
foreach(id ${VELBRIN_SFX_IDS})
  list(APPEND VELBRIN_SFX_FILES ${VELBRIN_GENERATED}/sfx_${id}.wav)
  list(APPEND VELBRIN_BINARY_RESOURCES "WAVE ${id} ${VELBRIN_GENERATED}/sfx_${id}.wav")
endforeach()
add_custom_command(OUTPUT ${VELBRIN_SFX_FILES}
  COMMAND sfxgen --out ${VELBRIN_GENERATED}
  DEPENDS sfxgen
  COMMENT "Synthesising the sound effects"
  VERBATIM)
list(APPEND VELBRIN_BINARY_DEPENDS ${VELBRIN_SFX_FILES})
# --- end of sound effects ---

# --- music: songgen composes the game's module from resources/music/velbrin-song.txt ---
# The module is a file, not a resource: the program finds it through InstallDir, which is the
# executable's directory in a build tree and share/velbrin (relative to bin/) once installed.
set(VELBRIN_SONG ${CMAKE_CURRENT_SOURCE_DIR}/music/velbrin-song.txt)
set(VELBRIN_MUSIC ${VELBRIN_GENERATED}/velbrin-music.s3m)
add_custom_command(OUTPUT ${VELBRIN_MUSIC}
  COMMAND songgen --out ${VELBRIN_MUSIC} ${VELBRIN_SONG}
  DEPENDS songgen ${VELBRIN_SONG}
  COMMENT "Composing the music"
  VERBATIM)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/velbrin-music.s3m
  COMMAND ${CMAKE_COMMAND} -E copy ${VELBRIN_MUSIC} ${CMAKE_BINARY_DIR}/velbrin-music.s3m
  DEPENDS ${VELBRIN_MUSIC}
  VERBATIM)
add_custom_target(velbrin_music ALL DEPENDS ${VELBRIN_MUSIC} ${CMAKE_BINARY_DIR}/velbrin-music.s3m)
install(FILES ${VELBRIN_MUSIC} DESTINATION ${VELBRIN_INSTALL_PKGDATADIR})
# --- end of music ---
include(${CMAKE_CURRENT_SOURCE_DIR}/art/art.cmake)
