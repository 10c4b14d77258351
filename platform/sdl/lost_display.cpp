// The X I/O error handler: the game stored, the program ended. See lost_display.h.
#include "platform/sdl/lost_display.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/internal/store_at_once.h"

namespace plat::detail {
namespace {

constexpr int kLostDisplayStatus = 1;

int OnLostDisplay(void*) {
  StoreAtOnceAndEnd(kLostDisplayStatus, "the display went away; the game is stored and the program ends");
  return 0;  // not reached
}

}  // namespace

void CatchLostDisplay(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return;
  void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!library) return;
  using Handler = int (*)(void*);
  auto set = reinterpret_cast<Handler (*)(Handler)>(::dlsym(library, "XSetIOErrorHandler"));
  ::dlclose(library);  // SDL keeps it loaded while its video runs
  if (set) set(OnLostDisplay);
}

}  // namespace plat::detail
