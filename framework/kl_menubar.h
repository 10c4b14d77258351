// Soft-key menu bars: the game's bar table (resources 7800 … 7809), bars for dialogs, the
// current bar, and the command-bar button operations.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

inline constexpr uint16_t kKLFirstMenuBarId = 7800;
inline constexpr int kKLMenuBarSlots = 10;

// Creates the bars 7800 … 7800 + count − 1 for the main window into the table; slot 0 becomes
// the current bar. -1 when one cannot be created (those made so far stay).
KLStatus KLCreateMenuBars(int8_t count);
// Shows bar id of the table (7800 … 7809) and hides the others; it becomes the current bar.
// The result of the last show: whether that window was visible before.
int KLShowMenuBar(uint16_t id);
// Creates bar id for any window (dialogs); the new bar becomes the current bar. -1 when it
// cannot be created, and the current bar stays.
KLStatus KLCreateMenuBar(KLWindow window, int16_t id);
KLWindow KLGetMenuBar();

// Command-bar buttons, for bars that hold image buttons: each acts on every bar of the table
// up to its first empty slot, or on the current bar when the table is empty.
KLStatus KLAddMenuBarBitmap(uint16_t bitmapId, int imageCount, int width, int height);
KLStatus KLInsertMenuBarButton(int index, int image, uint16_t command);
KLStatus KLInsertMenuBarSeparator(int index);
KLStatus KLSetMenuBarButtonImage(uint16_t command, int image);
KLStatus KLUpdateMenuBars();
