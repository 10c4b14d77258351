// The 5-6-5 pixel store.
#include <algorithm>

#include "framework/platform/plat_screen.h"

namespace plat {

// Holds width times height pixels, all 0 until filled; a negative side counts as 0, giving an
// empty store.
PixelStore::PixelStore(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

void PixelStore::fill(uint16_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

}  // namespace plat
