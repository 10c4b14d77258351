// Decoding blob sets from "aBST" image resources.
#pragma once

#include <cstdint>
#include <span>

#include "core/kl_types.h"

struct KLBlobSet;

// The most blob data (run lists and pixel indices) one set may hold: 32 MiB, far beyond any
// sprite sheet of the game, so that a damaged resource cannot take gigabytes.
inline constexpr uint64_t kKLBlobSetMaxData = 32u << 20;

// Decodes an "aBST" resource held in memory into `set` (emptied first) and enters each blob
// into the blob map under its id when the id lies inside the map. kKLWrongDepth at a depth
// other than 16, kKLOutOfMemory when memory runs out, kKLBadResource when the resource is cut
// short or a length, count, index or run list points outside it or the blob; on failure the
// set is left empty and the map untouched.
KLStatus KLLoadBlobSet(KLBlobSet* set, std::span<const uint8_t> resource);
