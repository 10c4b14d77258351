// Fills of the drawing plane: through its drawing context, raw values, and the low-level fills.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

void KLFillPlane(uint8_t colourIndex);
void KLFillPlaneRGB(uint32_t colour);
void KLFillRect(uint8_t colourIndex, const KLRect& rect);
void KLFillRectRGB(uint32_t colour, const KLRect& rect);
// Writes the raw value into every unit of the drawing plane's image (which 0) or mask (1).
void KLFillPlaneValue(uint16_t value, int which);
// Fills x1 <= x < x2, y1 <= y < y2 of the drawing plane's image; flag 0x4000 adds, alpha 0..256
// blends. The rectangle is kept inside the plane.
void KLLLFill16BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour, uint16_t flags, int alpha);
// The same on 8-bit and 2-bit stores (a raw value; flags and alpha do not apply there).
void KLLLFill8BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t value, uint16_t flags, int alpha);
void KLLLFill2BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t value, uint16_t flags, int alpha);
