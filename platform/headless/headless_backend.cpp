// The headless backend: a virtual clock that moves only when the script waits, input from
// the script, and the device screen written to PNG files on request. Runs at machine speed
// and is deterministic.
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/headless/script.h"
#include "platform/internal/backend.h"
#include "platform/internal/backends.h"
#include "platform/internal/output_file.h"
#include "platform/internal/screen_change.h"
#include "platform/internal/script_hooks.h"
#include "platform/internal/ui_dump.h"
#include "platform/internal/wave_stream.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_alert.h"
#include "platform/plat_screen.h"
#include "platform/plat_window.h"
#include "platform/utf.h"

namespace plat::detail {
namespace {

constexpr uint32_t kDefaultSeed = 1;

uint32_t gSeed = kDefaultSeed;
bool gFresh = false;
int gExitStatus = 0;
std::optional<Icon> gIcon;

const char* AnswerWord(int answer) {
  switch (answer) {
    case IDYES: return "yes";
    case IDNO: return "no";
    case IDOK: return "ok";
    case IDCANCEL: return "cancel";
    case kAnswerByKeys: return "keys";
    default: return "none";
  }
}

bool AnswerFits(int answer, uint32_t style) {
  if (answer == kAnswerByKeys) return true;
  switch (style & MB_TYPEMASK) {
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    default: return answer == IDOK;
  }
}

std::string OneLine(const std::u16string& text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c == '\n')
      out += "\\n";
    else
      out.push_back(c);
  }
  return out;
}

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(std::optional<Script> script) : script_(std::move(script)) {}
  ~HeadlessBackend() override { CloseHeadlessWaveFile(); }

  bool headless() const override { return true; }
  uint32_t Now() override { return now_; }

  void Wait(std::optional<uint32_t> deadline) override {
    for (;;) {
      if (waitUntil_) {
        uint32_t to = *waitUntil_;
        if (deadline && static_cast<int32_t>(*deadline - to) < 0) to = *deadline;
        MoveClockTo(to);
        if (static_cast<int32_t>(now_ - *waitUntil_) >= 0) waitUntil_.reset();
        return;
      }
      if (!script_) {
        // Nothing will ever come: move to the next timer, or end the loop.
        if (deadline) {
          MoveClockTo(*deadline);
        } else {
          PostQuitMessage(0);
        }
        return;
      }
      if (next_ >= script_->commands.size()) {
        if (!closing_) {
          closing_ = true;
          PostCloseRequest();
        } else {
          PostQuitMessage(gExitStatus);
        }
        return;
      }
      if (Run(script_->commands[next_++])) return;
    }
  }

  int AnswerAlert(const AlertRecord& alert) override {
    if (const AlertAnswerer& answerer = TestAlertAnswerer()) return answerer(alert.id, alert.source, alert.style);
    const std::string line = "alert " + std::to_string(alert.id) + " " + OneLine(alert.source);
    int answer = 0;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    } else {
      // The answer may follow in the script, after shots and dumps of the open alert.
      while (script_ && next_ < script_->commands.size()) {
        const ScriptCommand& c = script_->commands[next_];
        if (c.kind == ScriptCommand::Kind::Answer) {
          answer = static_cast<int>(c.a);
          ++next_;
          break;
        }
        if (c.kind != ScriptCommand::Kind::Shot && c.kind != ScriptCommand::Kind::Dump) break;
        ++next_;
        Run(c);
      }
    }
    if (answer == 0) Stop("the alert is open and the script gives no answer: " + line);
    if (!AnswerFits(answer, alert.style))
      Stop(std::string("the answer '") + AnswerWord(answer) + "' does not fit " + line);
    std::printf("%s -> %s\n", line.c_str(), AnswerWord(answer));
    std::fflush(stdout);
    // Left open, the alert takes its answer from the keys and taps that follow.
    return answer == kAnswerByKeys ? 0 : answer;
  }

  int TakeQueuedAnswer() override {
    if (answers_.empty()) return 0;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void AdvanceClock(uint32_t ms) override {
    const uint32_t target = now_ + ms;
    for (;;) {
      while (DispatchOnePending()) {
      }
      if (static_cast<int32_t>(now_ - target) >= 0) break;
      uint32_t to = target;
      if (auto due = NextTimerDue(); due && static_cast<int32_t>(*due - to) < 0) to = *due;
      MoveClockTo(to);
    }
  }

  // A recorded script's waits and lags already hold the time the program slept on the
  // desktop, which the desktop's sound device decided.
  void SleepClock(uint32_t ms) override {
    if (!script_ || !script_->recorded) MoveClockTo(now_ + ms);
  }
  // VELBRIN_AUDIO_THREAD=1 pulls the sound on a real-time thread, as a desktop's device does,
  // so that the race checks see the game and the output thread side by side.
  std::unique_ptr<WaveSink> CreateWaveSink(WaveStream& stream) override {
    const char* threaded = std::getenv("VELBRIN_AUDIO_THREAD");
    if (threaded != nullptr && std::string_view(threaded) == "1") return CreateRealTimeWaveSink(stream);
    return CreateHeadlessWaveSink(stream);
  }
  // The script's seed, or a fixed one.
  uint32_t Seed() override { return gSeed; }
  int ExitStatus() const override { return gExitStatus; }
  bool WantsFreshStart() const override { return gFresh; }
  void SetIcon(const Icon& icon) override { gIcon = icon; }

 private:
  void MoveClockTo(uint32_t to) {
    if (static_cast<int32_t>(to - now_) <= 0) return;
    now_ = to;
    NotifyClockListeners(now_);
  }

  [[noreturn]] void Stop(const std::string& why) {
    const int line = CurrentLine();
    std::fprintf(stderr, "velbrin: %s:%d: %s\n", script_ ? script_->file.c_str() : "(no script)", line, why.c_str());
    std::fflush(stdout);
    std::exit(1);
  }

  int CurrentLine() const {
    if (!script_ || script_->commands.empty()) return 0;
    if (next_ == 0) return script_->commands.front().line;
    return script_->commands[std::min(next_, script_->commands.size()) - 1].line;
  }

  // Runs one command; true if it produced input or time for the message loop.
  bool Run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
      case Kind::Seed:  // read when the script was loaded, as are the two below
      case Kind::Fresh:
      case Kind::Recorded: return false;
      case Kind::Wait:
        waitUntil_ = now_ + static_cast<uint32_t>(c.a);
        return false;  // the next turn of Wait moves the clock
      case Kind::Lag:
        // The clock jumps: a timer due on the way fires once, late, after the input that
        // arrives with the jump (everything up to the next wait or lag).
        MoveClockTo(now_ + static_cast<uint32_t>(c.a));
        while (next_ < script_->commands.size() && script_->commands[next_].kind != Kind::Wait &&
               script_->commands[next_].kind != Kind::Lag) {
          Run(script_->commands[next_++]);
        }
        return true;
      case Kind::Key:
        if (c.b != kKeyUp) PostKey(static_cast<uint32_t>(c.a), true);
        if (c.b != kKeyDown) PostKey(static_cast<uint32_t>(c.a), false);
        return true;
      case Kind::Focus: ApplicationFocus(c.a != 0); return true;
      case Kind::Redraw: InvalidateAll(); return true;
      case Kind::Screen: ChangeScreenSize({static_cast<int>(c.a), static_cast<int>(c.b)}); return true;
      case Kind::Char: PostCharacter(c.text[0]); return true;
      case Kind::Tap: PostPointer(PointerKind::Down, static_cast<int>(c.a), static_cast<int>(c.b)); return true;
      case Kind::Drag: PostPointer(PointerKind::Move, static_cast<int>(c.a), static_cast<int>(c.b)); return true;
      case Kind::Release: PostPointer(PointerKind::Up, static_cast<int>(c.a), static_cast<int>(c.b)); return true;
      case Kind::Soft:
        PostKey(c.a == 0 ? VK_F1 : VK_F2, true);
        PostKey(c.a == 0 ? VK_F1 : VK_F2, false);
        return true;
      case Kind::Menu: {
        std::string reason = "no popup menu is open";
        // A copy: choosing closes the popup, which takes the chooser away.
        const MenuChooser chooser = ScriptMenuChooser();
        if (!chooser || !chooser(static_cast<uint16_t>(c.a), &reason))
          Stop("menu " + std::to_string(c.a) + ": " + reason);
        return true;
      }
      case Kind::Type: {
        std::string reason = "no dialog with an edit box is open";
        const TextTyper typer = ScriptTextTyper();  // a copy: typing may close the box
        if (!typer || !typer(c.text, &reason)) Stop("type: " + reason);
        return true;
      }
      case Kind::Answer: {
        std::string reason;
        const DialogAnswerer dialog = ScriptDialogAnswerer();  // a copy: answering closes the dialog
        const int pressed = dialog ? dialog(static_cast<int>(c.a), &reason) : 0;
        if (pressed < 0) Stop("answer: " + reason);
        if (pressed > 0) return true;
        answers_.push_back(static_cast<int>(c.a));
        return false;
      }
      case Kind::Shot: {
        const std::string own = OwnFileAt(c.path, OutputKind::Shot);
        if (!own.empty()) Stop("cannot write " + c.path + ": it is " + own);
        std::string why;
        if (!WritePng(ComposeDeviceScreen(), c.path.c_str(), &why)) Stop("cannot write " + c.path + ": " + why);
        return false;
      }
      case Kind::Dump: {
        std::string text = DumpText();
        AppendPopupDump(text);
        AppendDialogDump(text);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return false;
      }
      case Kind::Quit: PostCloseRequest(); return true;
    }
    return false;
  }

  std::optional<Script> script_;
  size_t next_ = 0;
  uint32_t now_ = 0;
  std::optional<uint32_t> waitUntil_;
  std::deque<int> answers_;
  bool closing_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const Options& options) {
  gSeed = kDefaultSeed;
  gFresh = false;
  gExitStatus = 0;
  gIcon.reset();
  std::optional<Script> script;
  if (!options.script.empty()) {
    std::string error;
    script = LoadScript(options.script, &error);
    if (!script) {
      std::fprintf(stderr, "velbrin: %s\n", error.c_str());
      return nullptr;
    }
    if (script->seed) gSeed = *script->seed;
    gFresh = script->fresh;
  }
  return std::make_unique<HeadlessBackend>(std::move(script));
}

const Icon* HeadlessIcon() { return gIcon ? &*gIcon : nullptr; }

}  // namespace plat::detail

namespace plat {

std::unique_ptr<detail::Backend> CreateHeadlessBackend(const Options& options) {
  return detail::MakeHeadlessBackend(options);
}

}  // namespace plat
