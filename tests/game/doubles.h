// What the test doubles of the rules' call-outs recorded.
#pragma once

#include <cstdint>
#include <vector>

struct SoundCall {
  int id;
  int x;
  bool operator==(const SoundCall&) const = default;
};

struct HookLog {
  std::vector<SoundCall> sounds;
  int scorePanelDraws = 0;
  std::vector<uint32_t> musicStates;
};

extern HookLog gHookLog;

// Points the rules' outward calls at recorders and empties the log.
void InstallHookDoubles();
// Records the calls and makes the real ones as well.
void InstallRecordingRealCalls();
