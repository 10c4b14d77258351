// Loading a plane from an "aPLN" image resource (raw, palettised and compressed, or JPEG-coded).
#pragma once

#include <cstdint>
#include <span>

#include "framework/kl_types.h"

struct KLPlane;

// Status of a resource that is cut short or whose fields point outside it (or outside the
// plane being made); nothing is left half-made.
inline constexpr KLStatus kKLBadResource = -7;
// Status of a load at a graphics depth other than 16 bits per pixel.
inline constexpr KLStatus kKLPlnWrongDepth = -18;

// Finds the "aPLN" resource of plane slot `slot` (through the graphics mode's "aGML" table, or
// the mode-less id) and loads it into `plane`. -1 when no resource id can be formed, -5 when the
// resource is missing. `loadingFlag` (bit 0x4000 of the plane id) has no effect.
KLStatus KLLoadPlaneFromResource(KLPlane* plane, int16_t slot, bool loadingFlag);

// Loads the "aPLN" resource `resourceId` into `plane`; -5 when there is none.
KLStatus KLLoadPlaneFromPln(KLPlane* plane, uint16_t resourceId);

// Loads an "aPLN" resource held in memory into `plane`, which must be empty. The plane's stores
// are created here; on failure the plane is left empty.
KLStatus KLLoadPlaneFromPLNMemPtr(KLPlane* plane, std::span<const uint8_t> resource);
