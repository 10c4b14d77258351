// Loading a plane from an "aPLN" image resource (raw, palettised and compressed, or JPEG-coded).
#pragma once

#include <cstdint>
#include <span>

#include "core/kl_types.h"
#include "gfx/graphics_mode.h"

struct KLPlane;

// Finds the "aPLN" resource of plane slot `slot` (through the graphics mode's "aGML" table, or
// the mode-less id) and loads it into `plane`. -1 when no resource id can be formed, -5 when the
// resource is missing. `loadingFlag` (bit 0x4000 of the plane id) has no effect.
KLStatus KLLoadPlaneFromResource(KLPlane* plane, int16_t slot, bool loadingFlag);

// Loads the "aPLN" resource `resourceId` into `plane`; -5 when there is none.
KLStatus KLLoadPlaneFromPln(KLPlane* plane, uint16_t resourceId);

// Loads an "aPLN" resource held in memory into `plane`, replacing what it held. kKLPlnWrongDepth
// at a depth other than 16, kKLNoStore when a store cannot be made, kKLBadResource when the
// resource is cut short or its fields point outside it or the plane; on failure the plane is
// left as it was.
KLStatus KLLoadPlaneFromPLNMemPtr(KLPlane* plane, std::span<const uint8_t> resource);
