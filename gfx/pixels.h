// Pixel primitives: blending one 5-6-5 pixel, setting pixels and drawing lines at any depth.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

// The value a blob or fill pixel leaves over `dest`: additive sums each channel, saturating at
// 31, 63 and 31; otherwise alpha 256 is the pixel itself, 0 the destination, and in between
// each channel is (dest x (256 - alpha) + pixel x alpha) / 256, truncated.
inline uint16_t KLBlendPixel565(uint16_t dest, uint16_t pixel, int alpha, bool additive) {
  const int dr = dest >> 11, dg = (dest >> 5) & 63, db = dest & 31;
  const int pr = pixel >> 11, pg = (pixel >> 5) & 63, pb = pixel & 31;
  if (additive) {
    const int r = dr + pr > 31 ? 31 : dr + pr;
    const int g = dg + pg > 63 ? 63 : dg + pg;
    const int b = db + pb > 31 ? 31 : db + pb;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
  }
  if (alpha >= 256) return pixel;
  if (alpha <= 0) return dest;
  const int keep = 256 - alpha;
  const int r = (dr * keep + pr * alpha) / 256;
  const int g = (dg * keep + pg * alpha) / 256;
  const int b = (db * keep + pb * alpha) / 256;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

struct KLPixelEntry {
  int16_t x;
  int16_t y;
  uint16_t value;
};

// Writes one pixel of the drawing plane at the graphics depth (16, 8 or 2 bits); a pixel
// outside the plane is left alone.
void KLSetPixel(int16_t x, int16_t y, uint16_t value);
void KLSetPixels(const KLPixelEntry* list, int count);
// A horizontal (y1 = y2) or vertical line, both ends included, on 8-bit and 2-bit planes.
void KLDrawLine8BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t value);
void KLDrawLine2BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t value);
