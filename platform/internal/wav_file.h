// A 16-bit PCM WAV file written as sound is played: the header's sizes are brought up to date
// at every Flush, so the file is complete whenever the device is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace plat::detail {

class WavFile {
 public:
  WavFile() = default;
  ~WavFile() { Close(); }
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // Starts a new file (replacing an old one); false, with a message on stderr, on failure.
  bool Open(const std::string& path, uint16_t channels, uint32_t rate);
  bool IsOpen() const { return file_ != nullptr; }
  bool Matches(const std::string& path, uint16_t channels, uint32_t rate) const {
    return file_ != nullptr && path == path_ && channels == channels_ && rate == rate_;
  }
  void Append(const uint8_t* bytes, size_t size);
  void AppendSilence(size_t size);
  void Flush();  // writes the sizes into the header
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  uint16_t channels_ = 0;
  uint32_t rate_ = 0;
  uint64_t dataBytes_ = 0;
};

}  // namespace plat::detail
