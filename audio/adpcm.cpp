// The 4-bit ADPCM decoder of compressed sound samples (the Yamaha scheme): each code moves a
// predictor by a fraction of an adaptive step; output is 8-bit unsigned PCM.
//
// Layout: raw codes, two per byte, the low nibble first; no header. The predictor starts at
// 0 and the step at 127. For code c: d = (s/2 + (c&7) x s) / 4 (two truncating divisions),
// subtracted when bit 3 is set, else added, with the predictor held to 16 bits; the step is
// scaled by 230/256 for codes 0..3 and 307, 409, 512, 614 /256 for 4..7, held to 127..24576.
#include <algorithm>
#include <cstdint>

#include "audio/sample.h"

namespace {

constexpr int32_t kStepScale[8] = {230, 230, 230, 230, 307, 409, 512, 614};

struct AdpcmState {
  int32_t predictor = 0;
  int32_t step = 127;

  uint8_t Decode(uint32_t code) {
    const int32_t s = step;
    const int32_t d = (s / 2 + ((code & 1) ? s : 0) + ((code & 2) ? 2 * s : 0) + ((code & 4) ? 4 * s : 0)) / 4;
    if (code & 8)
      predictor = std::max(predictor - d, -32768);
    else
      predictor = std::min(predictor + d, 32767);
    step = std::clamp((s * kStepScale[code & 7]) >> 8, 127, 24576);
    const int32_t held = std::clamp(predictor, -32767, 32767);
    return static_cast<uint8_t>((held >> 8) + 128);
  }
};

}  // namespace

void DecodeAdpcm(std::span<const uint8_t> input, uint8_t* output) {
  AdpcmState state;
  for (const uint8_t byte : input) {
    *output++ = state.Decode(byte & 0x0F);
    *output++ = state.Decode(byte >> 4);
  }
}
