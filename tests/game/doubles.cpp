// Test doubles for the sounds, the score panel and the music: they only record the calls.
#include "tests/game/doubles.h"

#include "game/game_hooks.h"

HookLog gHookLog;

namespace {

void RecordSound(int id, int x) { gHookLog.sounds.push_back({id, x}); }
void RecordScorePanel() { ++gHookLog.scorePanelDraws; }
void RecordMusic(uint32_t state) { gHookLog.musicStates.push_back(state); }

}  // namespace

void InstallHookDoubles() {
  gHookLog = HookLog{};
  gGameCalls = {RecordSound, RecordScorePanel, RecordMusic};
}
