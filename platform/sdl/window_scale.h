// Where the device screen sits in a window (integer zoom, letterboxed), which part of the screen
// changed since it was last shown, and the scaled copy of a 5-6-5 screen into a 32-bit window
// surface.
#pragma once

#include <cstdint>

namespace plat {

// The picture's place in the window: its zoom and top-left corner, in window pixels.
struct Letterbox {
  int zoom;
  int x;
  int y;
  int width;
  int height;
};

// The largest integer zoom (at least 1) at which a screen of `screenW` x `screenH` fits a window
// of `windowW` x `windowH`, centred; a window smaller than the screen shows it at zoom 1,
// cropped from the top-left corner.
Letterbox FitLetterbox(int screenW, int screenH, int windowW, int windowH);

// The device pixel under window pixel (x, y); a point on the border maps outside the screen
// (negative, or past its size), as the pointer's clipping expects.
void WindowToDevice(const Letterbox& box, int x, int y, int* deviceX, int* deviceY);

// The shifts of the red, green and blue bytes of a 32-bit pixel (masks 0xFF << shift).
struct Rgb32Layout {
  int redShift;
  int greenShift;
  int blueShift;
};

// Copies `source` (5-6-5, `sourcePitch` pixels a row) into a 32-bit surface of `destW` x `destH`
// (`destPitch` bytes a row) at the letterbox's zoom and place, and paints the border black.
// Channels widen as the renderer's RGB565 texture did: (v << 3) | (v >> 2), (v << 2) | (v >> 4).
void ScaleToRgb32(const uint16_t* source, int sourceW, int sourceH, int sourcePitch, const Letterbox& box,
                  const Rgb32Layout& layout, uint8_t* dest, int destW, int destH, int destPitch);

// The same for the source rows [firstRow, endRow) only: the window rows they cover are
// rewritten (their side borders included), every other window row is left as it is.
// Returns the window rows written as [*destFirst, *destEnd).
void ScaleRowsToRgb32(const uint16_t* source, int sourceW, int sourceH, int sourcePitch, const Letterbox& box,
                      const Rgb32Layout& layout, uint8_t* dest, int destW, int destH, int destPitch, int firstRow,
                      int endRow, int* destFirst, int* destEnd);

// A rectangle of pixels; a width or height of 0 holds none.
struct PixelRect {
  int x;
  int y;
  int width;
  int height;
};

// The smallest rectangle holding every pixel in which two pictures of `width` x `height`
// (`pitch` pixels a row) differ; width 0 when they are the same.
PixelRect ChangedRect(const uint16_t* now, const uint16_t* before, int width, int height, int pitch);

// The same copy for the source rectangle `rect` only (clipped to the source): the window pixels
// it covers are rewritten as a whole copy writes them, every other pixel is left as it is.
// Returns the window rectangle written.
PixelRect ScaleRectToRgb32(const uint16_t* source, int sourceW, int sourceH, int sourcePitch, const Letterbox& box,
                           const Rgb32Layout& layout, uint8_t* dest, int destW, int destH, int destPitch,
                           const PixelRect& rect);

}  // namespace plat
