// Writes the played sound into a 16-bit PCM WAV file.
#include "platform/internal/wav_file.h"

#include <algorithm>

#include "core/wave_file.h"

namespace plat::detail {
namespace {

// The largest data size a RIFF header can state.
constexpr uint64_t kMaxData = 0xFFFFFFFFull - 36;

}  // namespace

bool WavFile::Open(const std::string& path, uint16_t channels, uint32_t rate) {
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
  Flush();
  return true;
}

void WavFile::Append(const uint8_t* bytes, size_t size) {
  if (file_ == nullptr || size == 0) return;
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
  const auto header = KLWaveHeader({channels_, rate_, 16}, static_cast<uint32_t>(dataBytes_));
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), file_);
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
