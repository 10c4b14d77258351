// The contract between the platform core and its two backends (SDL and headless).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/internal/icon.h"

namespace plat::detail {

class WaveSink;
class WaveStream;

struct AlertRecord {
  uint16_t id;            // string resource id, 0 when none
  std::u16string source;  // the four-field string, or one made up from caption and text
  uint32_t style;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  // The tick count in milliseconds.
  virtual uint32_t Now() = 0;
  // Waits until input arrives (posting its messages to the queue) or the tick count reaches
  // the deadline; without one, waits for input only.
  virtual void Wait(std::optional<uint32_t> deadline) = 0;
  // Another thread posted a message: end a Wait early.
  virtual void Wake() {}
  // The device screen changed and should be shown.
  virtual void ScreenChanged() {}
  // Settings or the game were saved: the browser backend copies them into its lasting store.
  virtual void Saved() {}
  // Another start of the program asked this one to come to the front.
  virtual void Raise() {}
  // The program's icon, from its ICON resource: the SDL backend hands it to the desktop.
  virtual void SetIcon(const Icon&) {}
  // An alert opened. The headless backend answers it from the script (IDOK, IDYES …);
  // 0 lets the player answer it.
  virtual int AnswerAlert(const AlertRecord& alert) = 0;
  // A dialog opened: an answer the script queued for it (IDOK …), else 0.
  virtual int TakeQueuedAnswer() { return 0; }
  // Headless: advance the virtual clock by ms, firing timers and dispatching what falls due
  // (AdvanceClock of plat_clock.h).
  virtual void AdvanceClock(uint32_t ms) = 0;
  // Lets ms pass without delivering any message (Sleep): real time, or on the headless
  // backend the virtual clock.
  virtual void SleepClock(uint32_t ms);
  // What plays a wave-output stream opened on this backend; nullptr when nothing can.
  virtual std::unique_ptr<WaveSink> CreateWaveSink(WaveStream& stream) = 0;
  // The random generator's seed at start-up.
  virtual uint32_t Seed() = 0;
  // Headless: the script asks to start on empty settings and saved game (`fresh`).
  virtual bool WantsFreshStart() const { return false; }
  // Headless: the language the script asks for (`language LL`); empty when it says none.
  virtual std::string ScriptLanguage() const { return {}; }
  // Set when the scripted runner stopped on an error: the program's exit status.
  virtual int ExitStatus() const { return 0; }
  // The desktop's screen saver is held off (while a game is played) or free to start.
  virtual void HoldScreenSaver(bool) {}
  // The platform stops: the settings store is still open for what the backend keeps there.
  virtual void Closing() {}
};

}  // namespace plat::detail
