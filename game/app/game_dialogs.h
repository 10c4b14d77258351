// The game's own dialogs: the options (game type and sounds) and About.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

inline constexpr uint16_t kOptionsDialog = 5065;
inline constexpr uint16_t kAboutDialog = 110;

// Runs the options dialog over the main window, then makes the main window active again.
void GameShowOptions();
int32_t GameOptionsProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam);
// Runs the full-screen About dialog; its Done key ends it.
void GameShowAbout();
int32_t GameAboutProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam);
