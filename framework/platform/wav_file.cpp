// Writes the played sound into a 16-bit PCM WAV file.
#include "framework/platform/internal/wav_file.h"

#include <algorithm>
#include <cstring>

namespace plat::detail {
namespace {

// Records sound data behind a 44-byte WAV header whose sizes are patched as the file grows. Open
// writes a header for zero bytes, Append adds data and counts it, and Flush rewrites the header
// from that count; Close flushes once more before releasing the file. The Put helpers store fields
// low byte first whatever the host's byte order.
void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

// The largest data size a RIFF header can state.
constexpr uint64_t kMaxData = 0xFFFFFFFFull - 36;

}  // namespace

bool WavFile::Open(const std::string& path, uint16_t channels, uint32_t rate) {
  // Finishes a file that is still open, so its header gets its final sizes.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    std::fprintf(stderr, "velbrin: cannot write the sound output to %s\n", path.c_str());
    return false;
  }
  path_ = path;
  channels_ = channels;
  rate_ = rate;
  dataBytes_ = 0;
  // Reserves the header's space, so that the first sample lands at offset 44.
  Flush();
  return true;
}

void WavFile::Append(const uint8_t* bytes, size_t size) {
  if (file_ == nullptr || size == 0) return;
  // Past the size limit the surplus is dropped silently. The count then grows by what fwrite
  // accepted, not by what was asked.
  size = static_cast<size_t>(std::min<uint64_t>(size, kMaxData - dataBytes_));
  dataBytes_ += std::fwrite(bytes, 1, size, file_);
}

void WavFile::AppendSilence(size_t size) {
  static const uint8_t zeros[4096] = {};
  while (size > 0) {
    const size_t n = std::min(size, sizeof zeros);
    Append(zeros, n);
    size -= n;
  }
}

void WavFile::Flush() {
  if (file_ == nullptr) return;
  uint8_t header[44];
  const uint32_t data = static_cast<uint32_t>(dataBytes_);
  // Two bytes per sample and channel: stereo at 44100 Hz gives 4, and a byte rate of 176400.
  const uint32_t blockAlign = channels_ * 2u;
  std::memcpy(header, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  Put32(header + 4, 36 + data);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  Put32(header + 16, 16);
  Put16(header + 20, 1);
  Put16(header + 22, channels_);
  Put32(header + 24, rate_);
  Put32(header + 28, rate_ * blockAlign);
  Put16(header + 32, blockAlign);
  Put16(header + 34, 16);
  std::memcpy(header + 36, "data", 4);
  Put32(header + 40, data);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(header, 1, sizeof header, file_);
  // Returns to the end so that the next Append does not overwrite the header or earlier samples.
  std::fseek(file_, 0, SEEK_END);
  std::fflush(file_);
}

void WavFile::Close() {
  if (file_ == nullptr) return;
  Flush();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace plat::detail
