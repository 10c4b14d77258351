// The phone's own parts of the screen: the title bar and the soft-key bar.
#pragma once

#include <string_view>

#include "platform/plat_screen.h"
#include "platform/plat_text.h"

namespace plat::detail {

void DrawTitleBar(PixelStore& screen, std::u16string_view title);
void DrawSoftKeyBar(PixelStore& screen, int top, std::u16string_view left, std::u16string_view right);
// The fonts the phone's own parts use (created on first use, released at platform stop).
const Font* ChromeFont(bool bold);
void ReleaseChromeFonts();
// Fills a rectangle of a store, clipped.
void FillStoreRect(PixelStore& store, int x, int y, int width, int height, uint16_t colour);

}  // namespace plat::detail
