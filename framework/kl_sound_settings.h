// The sound-settings dialog: music and effect levels 0 to 8, applied while it is open.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

inline constexpr uint16_t kKLSoundSettingsDialog = 6340;         // key-driven spinners
inline constexpr uint16_t kKLSoundSettingsPointerDialog = 6343;  // track bars alone

// Runs the dialog over the main window, then makes the main window active again. value is
// kept and not used further.
void KLShowSoundSettings(uint16_t value);
int32_t KLSoundSettingsProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam);
// The value last passed to KLShowSoundSettings.
uint16_t KLGetSoundSettingsValue();
