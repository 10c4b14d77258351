// The device screen turning or changing shape: the new size is stored, the windows take it,
// and the framework re-lays its screen through the windows' WM_SIZE.
#include "platform/internal/screen_change.h"

#include "platform/internal/backend.h"
#include "platform/internal/dialog_engine.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/recorder.h"
#include "platform/internal/window_manager.h"

namespace plat::detail {

bool ChangeScreenSize(ScreenSize size) {
  constexpr int kSmallest = 96, kLargest = 4096;  // as --screen takes them
  if (size.width < kSmallest || size.height < kSmallest || size.width > kLargest || size.height > kLargest)
    return false;
  const ScreenSize old = GetScreenSize();
  if (old.width == size.width && old.height == size.height) return true;
  const ClientArea oldArea = GetClientArea();
  RecordScreenSize(size.width, size.height);
  SetScreenSizeOption(size.width, size.height);
  ResizeClientAreas();
  LayOutDialogsAgain(oldArea.width, oldArea.height);
  if (Backend* b = CurrentBackend()) b->ScreenChanged();
  return true;
}

}  // namespace plat::detail
