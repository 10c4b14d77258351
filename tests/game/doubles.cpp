// Test doubles for the sounds, the score panel and the music: recorders alone, or recorders
// in front of the real calls.
#include "tests/game/doubles.h"

#include "game/rules/game_hooks.h"

HookLog gHookLog;

namespace {

void RecordSound(GameSound id, int x) { gHookLog.sounds.push_back({id, x}); }
void RecordScorePanel() { ++gHookLog.scorePanelDraws; }
void RecordMusic(uint32_t state) { gHookLog.musicStates.push_back(state); }

void RecordAndPlaySound(GameSound id, int x) {
  RecordSound(id, x);
  GamePlaySound(id, x);
}
void RecordAndDrawScorePanel() {
  RecordScorePanel();
  GameDrawScorePanel();
}
void RecordAndStartMusic(uint32_t state) {
  RecordMusic(state);
  GameMusicForState(state);
}

}  // namespace

void InstallHookDoubles() {
  gHookLog = HookLog{};
  gGameCalls = {RecordSound, RecordScorePanel, RecordMusic};
}

void InstallRecordingRealCalls() {
  gHookLog = HookLog{};
  gGameCalls = {RecordAndPlaySound, RecordAndDrawScorePanel, RecordAndStartMusic};
}
