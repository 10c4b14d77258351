// The browser backend. The program runs as on the desktop, its nested message loops included:
// each wait sleeps through Asyncify, so that the page runs its events meanwhile. Input handlers
// only queue what came; the wait hands it to the message queue on the program's own stack, where
// a dialog may open. The picture goes to the canvas when it changed; the page scales it by a
// whole zoom and letterboxes it. A hidden tab is the window losing focus: the game pauses and
// saves, and the sound stops until the tab shows again.
#include "platform/web/web_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/backends.h"
#include "platform/internal/script_hooks.h"
#include "platform/internal/ui_dump.h"
#include "platform/internal/wave_stream.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_alert.h"
#include "platform/plat_screen.h"
#include "platform/plat_window.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include "platform/web/web_wave.h"

namespace plat::detail {
namespace {

// The longest a wait sleeps while sound plays: the output is fed from the wait.
constexpr int kAudioSliceMs = 20;

// What came from the page between two waits.
struct PageEvent {
  enum class Kind { Key, Character, Pointer, Focus, Advance, Menu, Answer } kind;
  uint32_t a = 0;
  int b = 0;
  int c = 0;
};

class WebBackend;
WebBackend* gBackend = nullptr;

class WebBackend final : public Backend {
 public:
  WebBackend() {
    manual_ = velbrin_web_manual_clock() != 0;
    start_ = velbrin_web_now();
    gBackend = this;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnKey);
    emscripten_set_visibilitychange_callback(this, true, &WebBackend::OnVisibility);
    // The window has the focus while the page is shown, as a desktop window has once it opens.
    EmscriptenVisibilityChangeEvent visibility{};
    const bool hidden = emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden;
    Queue({PageEvent::Kind::Focus, hidden ? 0u : 1u});
    dirty_ = true;
  }
  ~WebBackend() override {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    gBackend = nullptr;
    EM_ASM({
      if (Module.velbrinEnded) Module.velbrinEnded();
    });
  }

  bool headless() const override { return false; }

  uint32_t Now() override {
    if (manual_) return now_;
    return static_cast<uint32_t>(velbrin_web_now() - start_);
  }

  void Wait(std::optional<uint32_t> deadline) override {
    if (dirty_) Present();
    FeedSound();
    if (TakeEvents()) return;
    if (manual_) {
      // The page moves the clock: up to the next timer, or to where it asked.
      if (static_cast<int32_t>(target_ - now_) > 0) {
        uint32_t to = target_;
        if (deadline && static_cast<int32_t>(*deadline - to) < 0) to = *deadline;
        now_ = to;
        NotifyClockListeners(now_);
        return;
      }
      velbrin_web_idle(now_);
      velbrin_web_sleep(SoundPlaying() ? kAudioSliceMs : -1);
    } else {
      int timeout = SoundPlaying() ? kAudioSliceMs : -1;
      if (deadline) {
        const int32_t left = static_cast<int32_t>(*deadline - Now());
        const int until = std::max<int32_t>(0, left);
        timeout = timeout < 0 ? until : std::min(timeout, until);
      }
      velbrin_web_sleep(timeout);
    }
    TakeEvents();
    FeedSound();
    if (dirty_) Present();
  }

  void Wake() override {
    EM_ASM({
      if (Module.velbrinWake) Module.velbrinWake();
    });
  }

  void ScreenChanged() override { dirty_ = true; }
  void Saved() override { velbrin_web_store_saves(); }

  int AnswerAlert(const AlertRecord&) override {
    if (answers_.empty()) return 0;  // the player answers it
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  int TakeQueuedAnswer() override { return AnswerAlert({}); }

  void AdvanceClock(uint32_t) override {}
  void SleepClock(uint32_t ms) override {
    if (manual_)
      now_ += ms;
    else
      velbrin_web_sleep(static_cast<int>(ms));
  }

  std::unique_ptr<WaveSink> CreateWaveSink(WaveStream& stream) override { return CreateWebWaveSink(stream); }

  uint32_t Seed() override {
    const uint32_t seed = velbrin_web_seed();
    return seed ? seed : static_cast<uint32_t>(emscripten_get_now() * 1000.0) ^ static_cast<uint32_t>(Now());
  }

  // Queued from the page's handlers; taken on the program's own stack.
  void Queue(PageEvent e) {
    events_.push_back(e);
    Wake();
  }

  std::string Dump() const {
    std::string text = DumpText();
    AppendPopupDump(text);
    AppendDialogDump(text);
    return text;
  }

 private:
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* self = static_cast<WebBackend*>(user);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // The browser's own shortcuts (Ctrl+R, Ctrl+W, Alt+…) stay the browser's; Control with a
    // letter is the program's accelerator table (Ctrl+A, Ctrl+Q).
    if (e->altKey || e->metaKey) return EM_FALSE;
    const uint32_t vk = VirtualKeyForWebKey(e->key);
    const char16_t c = down && !e->ctrlKey ? CharacterForWebKey(e->key) : 0;
    if (!vk && !c) return EM_FALSE;
    if (e->ctrlKey && vk != VK_CONTROL && !(vk >= 'A' && vk <= 'Z')) return EM_FALSE;
    if (vk) self->Queue({PageEvent::Kind::Key, vk, down ? 1 : 0});
    if (c) self->Queue({PageEvent::Kind::Character, c});
    return EM_TRUE;  // the page does nothing of its own with it (no scrolling, no going back)
  }

  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebBackend*>(user)->Queue({PageEvent::Kind::Focus, e->hidden ? 0u : 1u});
    return EM_FALSE;
  }

  // Hands what came to the message queue; true if anything did.
  bool TakeEvents() {
    bool any = false;
    while (!events_.empty()) {
      const PageEvent e = events_.front();
      events_.pop_front();
      any = true;
      switch (e.kind) {
        case PageEvent::Kind::Key: PostKey(e.a, e.b != 0); break;
        case PageEvent::Kind::Character: PostCharacter(static_cast<char16_t>(e.a)); break;
        case PageEvent::Kind::Pointer: PostPointer(static_cast<PointerKind>(e.a), e.b, e.c); break;
        case PageEvent::Kind::Focus:
          SetSoundRunning(e.a != 0);
          ApplicationFocus(e.a != 0);
          if (e.a) {
            InvalidateAll();
            dirty_ = true;
          }
          break;
        case PageEvent::Kind::Advance: target_ = now_ + e.a; break;
        case PageEvent::Kind::Menu: {
          std::string reason = "no popup menu is open";
          const MenuChooser chooser = ScriptMenuChooser();
          if (!chooser || !chooser(static_cast<uint16_t>(e.a), &reason))
            velbrin_web_refused(("menu " + std::to_string(e.a) + ": " + reason).c_str());
          break;
        }
        case PageEvent::Kind::Answer: {
          std::string reason;
          const DialogAnswerer dialog = ScriptDialogAnswerer();
          const int pressed = dialog ? dialog(static_cast<int>(e.a), &reason) : 0;
          if (pressed < 0) velbrin_web_refused(("answer: " + reason).c_str());
          if (pressed == 0) answers_.push_back(static_cast<int>(e.a));
          break;
        }
      }
    }
    return any;
  }

  // The picture as RGBA, each 5-6-5 channel widened by repeating its high bits (as the
  // screenshots are), shown only when it changed.
  void Present() {
    dirty_ = false;
    ComposeDeviceScreen(screen_);
    const int w = screen_.width(), h = screen_.height();
    const size_t pixels = static_cast<size_t>(w) * h;
    std::vector<uint16_t> picture(pixels);
    for (int y = 0; y < h; ++y) std::memcpy(picture.data() + static_cast<size_t>(y) * w, screen_.row(y), w * 2u);
    if (picture == shown_) return;
    shown_ = std::move(picture);
    rgba_.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
      const uint16_t p = shown_[i];
      const int r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
      rgba_[i * 4 + 0] = static_cast<uint8_t>((r << 3) | (r >> 2));
      rgba_[i * 4 + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
      rgba_[i * 4 + 2] = static_cast<uint8_t>((b << 3) | (b >> 2));
      rgba_[i * 4 + 3] = 255;
    }
    velbrin_web_present(rgba_.data(), w, h);
  }

  PixelStore screen_{0, 0};
  std::vector<uint16_t> shown_;
  std::vector<uint8_t> rgba_;
  std::deque<PageEvent> events_;
  std::deque<int> answers_;
  double start_ = 0;
  bool manual_ = false;
  uint32_t now_ = 0;
  uint32_t target_ = 0;
  bool dirty_ = false;
};

}  // namespace
}  // namespace plat::detail

// The page's handlers and test hooks call these; each only queues what it brings.
extern "C" {

EMSCRIPTEN_KEEPALIVE void velbrin_web_pointer(int kind, int x, int y) {
  using plat::detail::PageEvent;
  if (plat::detail::gBackend && kind >= 0 && kind <= 2)  // up, down, move
    plat::detail::gBackend->Queue({PageEvent::Kind::Pointer, static_cast<uint32_t>(kind), x, y});
}

EMSCRIPTEN_KEEPALIVE void velbrin_web_advance(uint32_t ms) {
  using plat::detail::PageEvent;
  if (plat::detail::gBackend) plat::detail::gBackend->Queue({PageEvent::Kind::Advance, ms});
}

EMSCRIPTEN_KEEPALIVE void velbrin_web_menu(uint32_t command) {
  using plat::detail::PageEvent;
  if (plat::detail::gBackend) plat::detail::gBackend->Queue({PageEvent::Kind::Menu, command});
}

EMSCRIPTEN_KEEPALIVE void velbrin_web_answer(uint32_t answer) {
  using plat::detail::PageEvent;
  if (plat::detail::gBackend) plat::detail::gBackend->Queue({PageEvent::Kind::Answer, answer});
}

// The dump lines of the scripted runner, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* velbrin_web_dump() {
  static std::string text;
  text = plat::detail::gBackend ? plat::detail::gBackend->Dump() : std::string();
  return text.c_str();
}

}  // extern "C"

namespace plat {

std::unique_ptr<detail::Backend> CreateWebBackend(const Options&) { return std::make_unique<detail::WebBackend>(); }

}  // namespace plat
