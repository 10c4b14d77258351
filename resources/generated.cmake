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
