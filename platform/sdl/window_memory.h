// What the window remembers between starts (its zoom, its size when the player resized it, full
// screen), kept in the settings store, and the window's first size made from it.
#pragma once

#include <string>

namespace plat {

// The window as it was last seen; a field of 0 was not stored (or could not be read).
struct WindowMemory {
  int zoom = 0;   // the picture's whole zoom in the window
  int width = 0;  // the window's own size, out of full screen
  int height = 0;
  int screenWidth = 0;  // the device screen that size was for (--screen)
  int screenHeight = 0;
  bool fullscreen = false;
  bool operator==(const WindowMemory&) const = default;
};

// What the window opens with.
struct WindowPlan {
  int width;
  int height;
  bool fullscreen;
  // The zoom asked for on the command line was larger than the display: it was lowered to
  // `zoom`, and the program says so.
  bool zoomLowered;
  int zoom;
};

// The largest whole zoom whose window fits comfortably on a display of usable size
// usableW x usableH (about 85 % of it), at least 1.
int ComfortableZoom(int screenW, int screenH, int usableW, int usableH);

// The window's first size: the zoom asked for on the command line (askedZoom > 0) wins, lowered
// to what fits the display; else the remembered size for this device screen when it fits the
// display, else the remembered zoom (lowered to what fits), else the comfortable zoom. Full
// screen when asked for or remembered. A usable size of 0 is a display that could not be asked.
WindowPlan PlanWindow(int askedZoom, bool askedFullscreen, const WindowMemory& memory, int screenW, int screenH,
                      int usableW, int usableH);

// The memory from the settings store; a value that cannot be what it holds is noted as
// damaged (the store file is kept aside before it is written again) and left out.
WindowMemory LoadWindowMemory();

// Writes into the settings store what differs from what it holds; the store writes its file
// when the program ends (or with an earlier save).
void StoreWindowMemory(const WindowMemory& memory);

// Notes the window as it is now: full screen always, the size and zoom only out of full
// screen and when not maximised (a maximised window is the desktop's size, not the player's).
void NoteWindow(WindowMemory* memory, bool fullscreen, bool maximized, int windowW, int windowH, int screenW,
                int screenH);

}  // namespace plat
