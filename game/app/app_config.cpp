// The game's application description: names, registry paths, tables and border colour.
#include "game/app/app_callbacks.h"
#include "game/app/game_dump.h"
#include "platform/plat_init.h"

namespace {

constexpr uint16_t kTitleString = 7420;
constexpr uint16_t kClassNameString = 7421;
constexpr uint16_t kUserKeyString = 7422;
constexpr uint16_t kInstallKeyString = 7423;
constexpr uint16_t kIcon = 10;
constexpr uint16_t kAccelerators = 11;
constexpr uint16_t kBorderColourIndex = 255;
constexpr uint8_t kHighscoreVersion = 2;

}  // namespace

// Fills the framework's description in place, giving resource ids for the strings, icon and
// accelerators. No step here reports a failure, so the answer is kKLOk on every call.
KLStatus AppConfigure(KLAppDescription* description) {
  description->highscoreVersion = kHighscoreVersion;
  description->highscoreMinEncoding = 0;
  description->installKeyStringId = kInstallKeyString;
  description->userKeyStringId = kUserKeyString;
  description->iconId = kIcon;
  description->acceleratorId = kAccelerators;
  description->classNameStringId = kClassNameString;
  description->titleStringId = kTitleString;
  // The first bar is not chosen here: AppStart creates the bars and then shows kMenuBarTitle
  // itself.
  description->initialMenuBarId = 0;
  description->blobMapLength = 0;
  description->blobSetSlots = 0;
  description->planeSlots = 0;
  description->frameColourIndex = kBorderColourIndex;
  description->musicDirectory[0] = 0;
  // Both writers append to the string they are given and never clear it, so their lines can share
  // one dump.
  plat::AddDumpWriter(GameDumpState);  // the scripted runner's dump shows the game too
  plat::AddDumpWriter(GameDumpHighscores);
  return kKLOk;
}
