// Finds the X11 connection of an SDL window. Xlib is the library SDL itself loaded at run
// time: its calls are looked up there, so the program does not link it.
#include "platform/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

namespace plat::detail {

std::unique_ptr<X11Connection> X11Connection::Of(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return nullptr;
  // Already loaded by SDL: RTLD_NOLOAD finds it without loading a second copy.
  void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!library) return nullptr;
  auto queued = reinterpret_cast<QueuedCall>(::dlsym(library, "XEventsQueued"));
  auto number = reinterpret_cast<int (*)(void*)>(::dlsym(library, "XConnectionNumber"));
  ::dlclose(library);  // SDL keeps it loaded as long as its video runs, and so the window
  if (!queued || !number) return nullptr;
  Display* display = info.info.x11.display;
  const int fd = number(display);
  if (fd < 0) return nullptr;
  return std::unique_ptr<X11Connection>(new X11Connection(display, fd, queued));
#else
  (void)window;
  return nullptr;
#endif
}

bool X11Connection::HasQueuedEvents() const { return queued_(display_, QueuedAlready) > 0; }

bool X11Connection::FlushAndRead() const { return queued_(display_, QueuedAfterFlush) > 0; }

}  // namespace plat::detail
