// Small rectangle helpers.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

int KLPointInRect(int16_t x, int16_t y, const KLRect& rect);
void KLSetRect(KLRect* rect, int16_t x, int16_t y, int16_t width, int16_t height);
// The overlap of a and b (width and height at least 0); returns its height.
int16_t KLIntersectRect(const KLRect& a, const KLRect& b, KLRect* out);
void KLCopyRect(const KLRect& source, KLRect* destination);
