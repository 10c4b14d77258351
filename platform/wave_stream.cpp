// The queue of one open wave-output device: buffers in, played bytes out, done messages back.
#include "platform/internal/wave_stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat::detail {

// Holds client buffers in a first-in, first-out queue: Write adds a prepared header at the back,
// Pull copies bytes from the front one, and Reset finishes them all at once. One mutex guards the
// queue and the read offset into its front buffer. Pull and Reset change a finished header's flags
// under the lock and send its done message after releasing it, so the callback can call Write
// again.
WaveStream::WaveStream(WaveOut handle, const WaveFormat& format, WaveOutProc callback, uintptr_t instance)
    : handle_(handle), format_(format), callback_(callback), instance_(instance) {
  queue_.reserve(16);
}

uint32_t WaveStream::Write(WaveHeader* header) {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint32_t flags = header->flags.load();
  if (!(flags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  if (flags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->flags.store((flags & ~WHDR_DONE) | WHDR_INQUEUE);
  queue_.push_back(header);
  return MMSYSERR_NOERROR;
}

void WaveStream::Reset() {
  std::vector<WaveHeader*> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished.assign(queue_.begin(), queue_.end());
    queue_.clear();
    // The offset belongs to the front buffer; left as it was, the next buffer written would start
    // part-way in.
    headOffset_ = 0;
    for (WaveHeader* h : finished) h->flags.store((h->flags.load() & ~WHDR_INQUEUE) | WHDR_DONE);
  }
  for (WaveHeader* h : finished) Notify(MM_WOM_DONE, reinterpret_cast<uintptr_t>(h));
}

bool WaveStream::HasQueued() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !queue_.empty();
}

// Asked for 100 bytes with buffers of 60 and 80 queued, it copies 60, reports the first done,
// copies 40 and keeps the offset at 40. A dry queue ends it early, with fewer bytes returned.
size_t WaveStream::Pull(uint8_t* out, size_t size) {
  size_t copied = 0;
  while (copied < size) {
    WaveHeader* finished = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (queue_.empty()) break;
      WaveHeader* head = queue_.front();
      const size_t n = std::min<size_t>(size - copied, head->bufferLength - headOffset_);
      // With a null out the bytes are still consumed and their buffers finish.
      if (out != nullptr && n > 0) std::memcpy(out + copied, head->data + headOffset_, n);
      copied += n;
      headOffset_ += n;
      if (headOffset_ >= head->bufferLength) {
        queue_.erase(queue_.begin());
        headOffset_ = 0;
        head->flags.store((head->flags.load() & ~WHDR_INQUEUE) | WHDR_DONE);
        finished = head;
      }
    }
    // The client refills and writes from here, so no lock of ours may be held.
    if (finished != nullptr) Notify(MM_WOM_DONE, reinterpret_cast<uintptr_t>(finished));
  }
  return copied;
}

void WaveStream::Notify(uint32_t message, uintptr_t param) {
  if (callback_ != nullptr) callback_(handle_, message, instance_, param, 0);
}

WaveTestDevices& TestDevices() {
  static WaveTestDevices devices;
  return devices;
}

}  // namespace plat::detail
