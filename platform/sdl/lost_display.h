// A lost X connection (the server ended or the link broke): Xlib calls its I/O error handler
// and then ends the process through exit(), whose handlers would call into the dead
// connection again (SDL's window teardown waits there for a reply that never comes). Ours
// stores the game and ends the program at once, without another call to the display.
#pragma once

struct SDL_Window;

namespace plat::detail {

// Sets the handler on the Xlib that SDL loaded, when `window` is an X11 window.
void CatchLostDisplay(SDL_Window* window);

}  // namespace plat::detail
