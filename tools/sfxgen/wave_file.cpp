// sfxgen's WAVE encoder: 8-bit unsigned mono PCM with an optional "LIST"/"INFO" chunk.
#include "core/wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/sfxgen/sfxgen.h"

namespace sfxgen {

// Converts the samples to bytes, packs the texts into one list chunk placed after the data, and
// leaves the file's framing to KLWaveFile.
std::vector<uint8_t> EncodeWave(const Sound& s, const std::vector<std::pair<std::string, std::string>>& info) {
  std::vector<uint8_t> data;
  data.reserve(s.samples.size());
  for (double x : s.samples) {
    // -1, 0 and 1 become 1, 128 and 255; the clamp keeps louder samples from wrapping round.
    const long v = std::lround(x * 127.0) + 128;
    data.push_back(static_cast<uint8_t>(std::clamp(v, 0L, 255L)));
  }

  std::vector<uint8_t> after;
  if (!info.empty()) {
    std::vector<uint8_t> list = {'I', 'N', 'F', 'O'};
    for (const auto& [id, text] : info) {
      std::vector<uint8_t> value(text.begin(), text.end());
      // The zero that ends the text belongs to the chunk's data.
      value.push_back(0);
      KLAppendRiffChunk(list, id, value);
    }
    KLAppendRiffChunk(after, "LIST", list);
  }
  return KLWaveFile({1, s.rate, 8}, data, after);
}

}  // namespace sfxgen
