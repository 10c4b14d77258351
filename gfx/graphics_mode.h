// Resource ids of image resources: formed from the graphics depth and the logical screen width,
// or looked up in the "aGML" table of the current graphics mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/kl_types.h"

inline constexpr int16_t kKLNoGraphicsModeSet = -1;

inline constexpr size_t kKLModeRecordSize = 10;

// Sets the current graphics mode (-1: none, ids are formed without a table).
void KLSetGraphicsMode(int16_t mode);
int16_t KLGetGraphicsMode();
// Puts the graphics mode back to none.
void KLResetGraphicsMode();

// 1 when the depth is 16 bits per pixel, else 0; the row length is not consulted.
int KLApplicationSupportsMode(int depth, int rowLength);

// The resource id of item n without a graphics mode: n + a depth part (256 at 2 bits per pixel,
// 768 at 8, 1024 at 16) + a width part (0 for 160, 2048 for 176 and 240, 4096 for 320, 448 and
// 450); -1 for any other depth or width, or an id outside 0..65535.
int32_t KLResourceIdFor(int item, int depth, int logicalWidth);

// The resource id the "aGML" table (resource 0) gives for the mode, type ("aPLN" or "aBST") and
// item, or -1 when no record matches or there is no table.
int32_t KLLookupModeResource(int16_t mode, std::string_view type, uint16_t item);

// True when a record of the "aGML" table (resource 0, or 1 when there is no 0) carries the mode.
bool KLGraphicsModeAvailable(int16_t mode);

// The resource id of an item of that type under the current graphics mode, or without one from
// the engine's depth and the logical screen width; -1 when none can be formed.
int32_t KLImageResourceId(std::string_view type, uint16_t item);
