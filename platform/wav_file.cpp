// Writes the played sound into a 16-bit PCM WAV file.
#include "platform/internal/wav_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/wave_file.h"
#include "platform/plat_read.h"

namespace plat::detail {
namespace {

// The largest data size a RIFF header can state.
constexpr uint64_t kMaxData = 0xFFFFFFFFull - 36;

}  // namespace

bool WavFile::Open(const std::string& path, uint16_t channels, uint32_t rate) {
  Close();
  failed_ = false;
  closedPath_.clear();
  std::string why;
  if (!file_.Open(path, &why)) {
    Fail(path, why);
    return false;
  }
  channels_ = channels;
  rate_ = rate;
  dataBytes_ = 0;
  Flush();
  return true;
}

bool WavFile::Resume() {
  if (file_.IsOpen()) return true;
  if (failed_ || closedPath_.empty()) return false;
  // The file in place stays whole until the one that goes on from it replaces it.
  const std::string path = closedPath_;
  std::string why;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // Written in place (a device, a pipe): it goes on where it is.
    if (!file_.Open(path, &why)) Fail(path, why);
    closedPath_.clear();
    return !failed_;
  }
  const int old = OpenRegularFile(path, &why);
  if (old < 0 || !file_.Open(path, &why)) {
    if (old >= 0) ::close(old);
    Fail(path, why);
    return false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(old, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (std::fwrite(buffer, 1, static_cast<size_t>(n), file_.stream()) != static_cast<size_t>(n)) break;
  }
  ::close(old);
  closedPath_.clear();
  Flush();
  return true;
}

void WavFile::Append(const uint8_t* bytes, size_t size) {
  if (!file_.IsOpen() || failed_ || size == 0) return;
  size = static_cast<size_t>(std::min<uint64_t>(size, kMaxData - dataBytes_));
  const size_t written = std::fwrite(bytes, 1, size, file_.stream());
  dataBytes_ += written;
  if (written != size) Fail(file_.path(), std::strerror(errno));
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
  if (!file_.IsOpen() || failed_) return;
  std::FILE* f = file_.stream();
  const auto header = KLWaveHeader({channels_, rate_, 16}, static_cast<uint32_t>(dataBytes_));
  // A pipe cannot go back to the header: it keeps the one written first.
  if (std::fseek(f, 0, SEEK_SET) == 0) {
    std::fwrite(header.data(), 1, header.size(), f);
    std::fseek(f, 0, SEEK_END);
  } else if (dataBytes_ == 0) {
    std::fwrite(header.data(), 1, header.size(), f);
  }
  if (std::fflush(f) != 0 || std::ferror(f)) Fail(file_.path(), std::strerror(errno));
}

void WavFile::Close() {
  if (!file_.IsOpen()) return;
  Flush();
  if (failed_) {
    file_.Abandon();
    return;
  }
  const std::string path = file_.path();
  std::string why;
  if (file_.Commit(&why))
    closedPath_ = path;
  else
    Fail(path, why);
}

void WavFile::Fail(const std::string& path, const std::string& why) {
  if (failed_) return;
  failed_ = true;
  OutputFailure("cannot write the sound output to " + path + ": " + why);
}

}  // namespace plat::detail
