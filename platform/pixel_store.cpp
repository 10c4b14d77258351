// The 5-6-5 pixel store.
#include <algorithm>
#include <cstring>

#include "platform/plat_screen.h"

namespace plat {

PixelStore::PixelStore(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

// The device screen is filled every time it is composed: a colour whose two bytes are equal
// (black, white) is one memset, any other is copied from the filled part in doubling runs.
void PixelStore::fill(uint16_t colour) {
  const size_t count = pixels_.size();
  if (count == 0) return;
  uint16_t* p = pixels_.data();
  if ((colour >> 8) == (colour & 0xFFu)) {
    std::memset(p, colour & 0xFF, count * sizeof(uint16_t));
    return;
  }
  p[0] = colour;
  for (size_t done = 1; done < count;) {
    const size_t n = std::min(done, count - done);
    std::memcpy(p + done, p, n * sizeof(uint16_t));
    done += n;
  }
}

}  // namespace plat
