// The frame's atom queue: up to 100 blobs drawn together, unclipped, when it is flushed.
#include <array>

#include "game/draw/game_draw.h"
#include "gfx/blobs.h"

namespace {

std::array<int16_t, 3 * kBlobQueueLength> gQueue{};
int gQueued = 0;

}  // namespace

void GameQueueBlob(int colour, int frame, int x, int y) {
  if (gQueued >= kBlobQueueLength) return;  // a full queue drops what comes after
  int16_t* entry = &gQueue[3 * gQueued];
  entry[0] = static_cast<int16_t>(GameAtomBlob(colour, frame) | kKLBlobNoClip);
  entry[1] = static_cast<int16_t>(x);
  entry[2] = static_cast<int16_t>(y);
  ++gQueued;
}

void GameFlushBlobs() {
  if (gQueued > 0) KLDrawBlobs(gQueued, gQueue.data());
  gQueued = 0;
}

int GameQueuedBlobs() { return gQueued; }

void GameDropBlobs() { gQueued = 0; }
