// Inside the platform layer: how the soft-key bars take their input and draw themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/internal/window_manager.h"
#include "platform/plat_screen.h"
#include "platform/plat_types.h"

namespace plat::detail {

bool IsBarWindow(Window window);
// The bar the player sees under a window: the last shown of its visible bars, or 0.
Window ShownBarOf(Window window);
// The bar a key press or character belongs to (all of them while its popup is open, the soft
// keys while it is shown under the top window), or 0.
Window BarKeyTarget(uint32_t virtualKey);
Window BarCharTarget();

// The soft-key area under the top window: its bar's labels, else the window's own labels
// (alerts); then the open popup over the client area.
void DrawSoftKeyArea(PixelStore& screen, const ClientArea& area, const WindowRecord* top);
void DrawOpenPopup(PixelStore& screen, const ClientArea& area);

// Where the open popup shows the item of `command`, in device-screen pixels; none when no popup
// is open or it has no such item. A press inside it chooses the item.
std::optional<ClientArea> OpenPopupItemRect(uint32_t command);

// Closes the open popup as Esc would (the application lost the foreground).
void CloseOpenPopup();
// Forgets every bar (the windows were dropped without being destroyed).
void ResetBars();

}  // namespace plat::detail
