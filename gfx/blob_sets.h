// Blob sets: groups of blobs loaded together from one resource, kept in a slot list.
#pragma once

#include <cstdint>

#include "core/kl_types.h"
#include "gfx/blobs.h"

inline constexpr uint16_t kKLDefaultBlobSetSlots = 32;

// A set owns its record array (allocated with new[]). Sets in the slot list are allocated with
// new: stopping the blob map unloads and deletes them.
struct KLBlobSet {
  uint16_t setId;
  uint16_t count;
  KLBlob* blobs;

  // Finds and decodes the set's resource, fills the set and enters each blob into the map
  // under its own id (defined with the image resources).
  KLStatus load(uint16_t id);
  // Empties each blob's map entry, deletes the blobs, frees the records; count becomes 0.
  void unload();
};

KLStatus KLAddBlobSet(KLBlobSet* set);
KLStatus KLRemoveBlobSet(KLBlobSet* set);
KLBlobSet* KLFindBlobSet(uint16_t setId);
