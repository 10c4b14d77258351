// The X11 connection under an SDL window: its descriptor, so that the backend can sleep on it
// directly, and what Xlib holds that the descriptor no longer shows.
#pragma once

#include <memory>

struct SDL_Window;

namespace plat::detail {

class X11Connection {
 public:
  // The connection `window` is drawn through; nullptr when SDL uses another video driver
  // (Wayland) or Xlib's calls cannot be found.
  static std::unique_ptr<X11Connection> Of(SDL_Window* window);

  int fd() const { return fd_; }
  // True when Xlib holds events already read from the connection (by a reply's wait, say):
  // the descriptor will not wake a sleep for them. Reads and sends nothing.
  bool HasQueuedEvents() const;
  // Sends the requests Xlib still buffers and reads what the server has sent; true when
  // events came with it. A sleep after SDL was called begins with this, as SDL's own does.
  bool FlushAndRead() const;

 private:
  using QueuedCall = int (*)(void*, int);
  X11Connection(void* display, int fd, QueuedCall queued) : display_(display), fd_(fd), queued_(queued) {}

  void* display_;
  int fd_;
  QueuedCall queued_;
};

}  // namespace plat::detail
