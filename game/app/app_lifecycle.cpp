// The game's start and stop: the device check, music, back buffer, font, bars, planes and
// atoms, the stored game, and the screen it opens on.
#include "core/kl_random.h"
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "framework/kl_probes.h"
#include "framework/kl_window.h"
#include "game/app/frame_rate.h"
#include "game/app/game_flow.h"
#include "game/app/game_input.h"
#include "game/app/game_music.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/app/pointer_marks.h"
#include "game/draw/game_draw.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "game/rules/game_time.h"
#include "gfx/fonts.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

namespace {

constexpr uint16_t kBackBufferWidth = 240;
constexpr uint16_t kBackBufferHeight = 268;
constexpr int kMenuBarCount = 3;
constexpr int16_t kScoreWorkWidth = 240;
constexpr int16_t kScoreWorkHeight = 60;

bool gStarted = false;

KLStatus LoadPlanes() {
  for (uint16_t id : {kPlaneSprites, kPlaneTitle, kPlaneBombIcons, kPlaneTopScores}) {
    const KLStatus status = KLLoadPlane(id);
    if (status < 0) return status;
  }
  const int cut = GameCreateAtomBlobs();
  if (cut < 0) return static_cast<KLStatus>(cut);
  const KLStatus background = KLLoadPlane(kPlaneBackground);
  if (background < 0) return background;
  return KLCreatePlane(kPlaneScoreWork, kScoreWorkWidth, kScoreWorkHeight, false);
}

// The title, as at the first start; the sound is left to the caller.
void OpenOnTitle() {
  KLSetState(StateStartup);
  KLRequestState(StateTitle);
  KLShowMenuBar(kMenuBarTitle);
  GameMusicForState(StateTitle);
}

}  // namespace

KLStatus AppOnFirstRun() { return kKLOk; }

int AppErrorAlertMode() { return 2; }

KLStatus AppStart() {
  gStarted = false;
  GameResetPointerMarks();  // the mouse is nowhere until it moves
  if (KLCheckPlatform() < 0) {
    KLCloseMainWindow();
    return kKLDeclined;
  }
  GameLoadMusic();  // a missing music file leaves the game silent, not unplayable
  GameMusicForState(KLGetState());
  const KLStatus buffer = KLCreateBackBuffer(kBackBufferWidth, kBackBufferHeight);
  if (buffer != 0) return buffer;
  KLCreateFont(kFontGame, u"Tahoma", 17, true, false);
  KLCreateMenuBars(kMenuBarCount);
  KLShowMenuBar(kMenuBarTitle);
  const KLStatus planes = LoadPlanes();
  if (planes < 0) return planes;

  gPlayState.stateEntryTime = GameNowSeconds();
  GameLoadAll();
  GameSetFrameRate();
  GameDrawScorePanel();

  // A game stopped while it was being played always comes back paused.
  const uint32_t found = KLGetState();
  if (found == StatePlaying || found == StatePaused) {
    KLRequestState(StatePaused);
    KLShowMenuBar(kMenuBarGame);
    GameMusicForPlay();
  } else {
    OpenOnTitle();
    GamePlaySound(SoundAmbient, KLRandom(KLGetScreenWidth()));
  }
  // A run that never reached its stop may have left a game that is not to be trusted.
  uint8_t mark = 0;
  if (GameReadRunningMark(&mark) && mark != 0) OpenOnTitle();
  GameWriteRunningMark(1);
  gStarted = true;
  return kKLOk;
}

void AppStop() {
  GameWriteRunningMark(0);
  if (!gStarted) return;
  GameSaveAll(true);
  GameStoreHighscoreTables();
  for (uint16_t id :
       {kPlaneSprites, kPlaneTopScores, kPlaneTitle, kPlaneBackground, kPlaneScoreWork, kPlaneBombIcons}) {
    KLDeletePlane(id);
  }
  gStarted = false;
}
