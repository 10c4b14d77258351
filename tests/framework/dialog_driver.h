// Drives an open dialog from a test: each step runs inside the dialog's loop once the input
// the steps before it posted has been handled.
#pragma once

#include <functional>
#include <vector>

#include "core/kl_types.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_dialog.h"
#include "platform/plat_window.h"
#include "tests/support/app/test_app.h"

namespace velbrin::test {

using DialogStep = std::function<void(KLWindow dialog)>;

class DialogDriver {
 public:
  // mainWindow hears the step messages (through the test app's AppHandleEvent).
  DialogDriver(KLWindow mainWindow, std::vector<DialogStep> steps) : main_(mainWindow), steps_(std::move(steps)) {
    plat::SetDialogOpenedHook([this](KLWindow dialog, uint16_t id) {
      dialog_ = dialog;
      opened_.push_back(id);
      next_ = 0;
      plat::PostMessage(main_, kStep, 0, 0);
    });
    App().handleEvent = [this](const KLMessage* m) {
      if (m->id != kStep) return 0;
      if (next_ < steps_.size()) {
        steps_[next_++](dialog_);
        plat::PostMessage(main_, kStep, 0, 0);
      }
      return 1;
    };
  }
  ~DialogDriver() {
    plat::SetDialogOpenedHook(nullptr);
    App().handleEvent = nullptr;
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  const std::vector<uint16_t>& opened() const { return opened_; }
  size_t stepsRun() const { return next_; }

  // Common steps.
  static DialogStep Key(uint32_t key) {
    return [key](KLWindow) {
      plat::detail::PostKey(key, true);
      plat::detail::PostKey(key, false);
    };
  }
  static DialogStep Command(uint16_t command) {
    return [command](KLWindow dialog) { plat::PostMessage(dialog, WM_COMMAND, command, 0); };
  }
  static DialogStep Type(std::u16string text) {
    return [text](KLWindow) {
      for (char16_t c : text) plat::detail::PostCharacter(c);
    };
  }

 private:
  static constexpr uint32_t kStep = 0x8000 + 77;  // a message of the test's own
  KLWindow main_;
  std::vector<DialogStep> steps_;
  size_t next_ = 0;
  KLWindow dialog_ = 0;
  std::vector<uint16_t> opened_;
};

}  // namespace velbrin::test
