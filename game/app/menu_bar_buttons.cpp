// The image buttons of menu bars that hold them: music, effects, pause and abandon.
#include "audio/music.h"
#include "audio/sound.h"
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "game/app/game_input.h"
#include "game/app/game_states.h"

namespace {

// Fills a menu bar with buttons and keeps three of their images in step with the pause state,
// sound mode and music mute.
constexpr uint16_t kButtonImages = 199;
constexpr int kButtonImageCount = 5;
constexpr int kButtonSize = 16;

}  // namespace

void AppSetupMenuBar(KLWindow) {
  KLAddMenuBarBitmap(kButtonImages, kButtonImageCount, kButtonSize, kButtonSize);
  KLInsertMenuBarSeparator(3);
  KLInsertMenuBarButton(4, 6, kCommandMusic);
  KLInsertMenuBarButton(5, 2, kCommandEffects);
  KLInsertMenuBarButton(6, 0, kCommandPause);
  KLInsertMenuBarButton(7, 4, kCommandAbandon);
  // The images passed above are starting values; this call sets the current ones, so a bar set up
  // while paused shows image 1 on its pause button.
  AppRefreshMenuBar();
}

void AppRefreshMenuBar() {
  KLSetMenuBarButtonImage(kCommandPause, KLGetState() == StatePaused ? 1 : 0);
  KLSetMenuBarButtonImage(kCommandEffects, KLGetSoundMode() == kKLSoundModeOff ? 3 : 2);
  KLSetMenuBarButtonImage(kCommandMusic, KLGetMusicMute() ? 7 : 6);
}
