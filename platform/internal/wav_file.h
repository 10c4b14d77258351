// A 16-bit PCM WAV file written as sound is played: the header's sizes are brought up to date
// at every Flush, so the file is complete whenever the device is closed. It is written under
// a temporary name and moved into place at Close; a failed write is said once (OutputFailure)
// and the file is then left as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/internal/output_file.h"

namespace plat::detail {

class WavFile {
 public:
  WavFile() = default;
  ~WavFile() { Close(); }
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // Starts a new file (replacing the old one at Close); false, said, on failure.
  bool Open(const std::string& path, uint16_t channels, uint32_t rate);
  bool IsOpen() const { return file_.IsOpen(); }
  // The file open, or the last one closed, is path in this format.
  bool Matches(const std::string& path, uint16_t channels, uint32_t rate) const {
    const std::string& mine = file_.IsOpen() ? file_.path() : closedPath_;
    return !mine.empty() && path == mine && channels == channels_ && rate == rate_;
  }
  // Goes on writing the file last closed, after what it holds; false (said) when it cannot.
  bool Resume();
  void Append(const uint8_t* bytes, size_t size);
  void AppendSilence(size_t size);
  void Flush();  // writes the sizes into the header
  void Close();  // moves the file into place

 private:
  void Fail(const std::string& path, const std::string& why);

  OutputFile file_;
  std::string closedPath_;  // the file last moved into place
  bool failed_ = false;
  uint16_t channels_ = 0;
  uint32_t rate_ = 0;
  uint64_t dataBytes_ = 0;
};

}  // namespace plat::detail
