// The sound-settings dialog (6340 on key-driven phones, 6343 on pointer-driven ones): each
// level is a track bar 0 … 8, in 6340 with a spinner list over it; level n sets the volume to
// 64 × n and level 0 also mutes.
#include "audio/music.h"
#include "audio/sound.h"
#include "framework/kl_app.h"
#include "framework/kl_dialog.h"
#include "framework/kl_probes.h"
#include "framework/kl_sound_settings.h"
#include "framework/kl_window.h"
#include "platform/plat_dialog.h"
#include "platform/plat_window.h"

namespace {

constexpr int16_t kDoneBar = 7820;
constexpr uint16_t kDoneCommand = 7821;
constexpr int kLevels = 8;
constexpr int kVolumeStep = 64;
constexpr int kSpinnerEntries = 10;

// The controls of one level: its track bar, spinner list and up-down control.
struct Level {
  int track;
  int list;
  int spinner;
};
constexpr Level kMusic{116, 114, 115};
constexpr Level kEffects{119, 117, 118};

uint16_t gValue = 0;

void InitLevel(KLWindow dialog, const Level& level, int position) {
  plat::SendDlgItemMessage(dialog, level.track, TBM_SETRANGE, 1, plat::MakeLong(0, kLevels));
  plat::SendDlgItemMessage(dialog, level.track, TBM_SETPOS, 1, position);
  for (int i = 0; i < kSpinnerEntries; ++i) plat::SendDlgItemMessage(dialog, level.list, LB_ADDSTRING, 0, 0);
  plat::SendDlgItemMessage(dialog, level.spinner, UDM_SETPOS, 0, position + 1);
}

void ApplyLevel(KLWindow dialog, int track) {
  const int n = plat::SendDlgItemMessage(dialog, track, TBM_GETPOS, 0, 0);
  if (track == kMusic.track) {
    KLSetMusicVolume(static_cast<uint16_t>(kVolumeStep * n));
    KLSetMusicMute(n == 0);
    plat::SendDlgItemMessage(dialog, kMusic.spinner, UDM_SETPOS, 0, n + 1);
  } else if (track == kEffects.track) {
    KLSetSoundEffectVolume(static_cast<uint16_t>(kVolumeStep * n));
    KLSetSoundMode(n != 0 ? kKLSoundModeOn : kKLSoundModeOff);
    plat::SendDlgItemMessage(dialog, kEffects.spinner, UDM_SETPOS, 0, n + 1);
  }
}

// A spinner moved: its selection less one is the level (selection 0 is none).
void SpinnerMoved(KLWindow dialog, const Level& level) {
  const int n = plat::SendDlgItemMessage(dialog, level.list, LB_GETCURSEL, 0, 0) - 1;
  if (n >= 0 && n <= kLevels) plat::SendDlgItemMessage(dialog, level.track, TBM_SETPOS, 1, n);
}

}  // namespace

int32_t KLSoundSettingsProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam) {
  switch (message) {
    case WM_INITDIALOG:
      KLInitFullScreenDialog(dialog, kDoneBar);
      InitLevel(dialog, kMusic, KLGetMusicVolume() / kVolumeStep);
      InitLevel(dialog, kEffects, KLGetSoundEffectVolume() / kVolumeStep);
      plat::SetWindowStyle(dialog, plat::GetWindowStyle(dialog) | WS_TABSTOP);
      return 1;
    case WM_COMMAND: {
      const uint16_t id = plat::LoWord(wParam);
      if (id == kMusic.list)
        SpinnerMoved(dialog, kMusic);
      else if (id == kEffects.list)
        SpinnerMoved(dialog, kEffects);
      else if (id == kDoneCommand || id == IDOK)
        plat::EndDialog(dialog, IDOK);
      else
        return 0;
      return 1;
    }
    case WM_HSCROLL: ApplyLevel(dialog, lParam); return 1;
    case WM_ACTIVATE:
      // Another application took the foreground: output off, and the dialog goes.
      if (plat::LoWord(wParam) == WA_INACTIVE) {
        KLEnableSound(0);
        plat::EndDialog(dialog, IDCANCEL);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: KLDialogFocusSound(message, wParam); return 0;
    default: return 0;
  }
}

void KLShowSoundSettings(uint16_t value) {
  gValue = value;
  const uint16_t dialog = (KLGetPlatformCode() >> 8) == 3 ? kKLSoundSettingsPointerDialog : kKLSoundSettingsDialog;
  const KLWindow activeBefore = plat::GetActiveWindow();
  KLRunDialog(dialog, KLSoundSettingsProc);
  KLReactivateAfterDialog(activeBefore);
}

uint16_t KLGetSoundSettingsValue() { return gValue; }
