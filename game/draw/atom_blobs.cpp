// The atom frames: plane 2002's 8 colours x 6 frame rows cut into blobs once per run.
#include <array>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "gfx/blobs.h"
#include "gfx/planes.h"

namespace {

// Ids lie row by row, kMaxColours to a row, so colour 2 of frame 1 is entry kMaxColours + 2;
// entries not yet cut hold 0.
std::array<uint16_t, kMaxColours * kAtomFrameRows> gAtomFrames{};

}  // namespace

int GameCreateAtomBlobs() {
  const KLStatus loaded = KLLoadPlane(kPlaneAtoms);
  if (loaded < 0) return loaded;
  int status = 0;
  for (int row = 0; row < kAtomFrameRows && status == 0; ++row) {
    for (int colour = 0; colour < kMaxColours; ++colour) {
      const KLStatus id = KLCreateBlobFromPlane(kPlaneAtoms, static_cast<int16_t>(colour * kCellSize),
                                                static_cast<int16_t>(row * kCellSize), kCellSize, kCellSize);
      if (id < 0) {
        // The break leaves only the colour loop; the nonzero status then stops the row loop. Ids
        // stored so far stay in the table.
        status = -1;
        break;
      }
      gAtomFrames[row * kMaxColours + colour] = static_cast<uint16_t>(id);
    }
  }
  KLDeletePlane(kPlaneAtoms);
  return status;
}

uint16_t GameAtomBlob(int colour, int frame) {
  // Without the range check, colour -1 of frame 1 would silently read frame 0's last colour.
  if (colour < 0 || colour >= kMaxColours || frame < 0 || frame >= kAtomFrameRows) return 0;
  return gAtomFrames[frame * kMaxColours + colour];
}
