// The game controller on the SDL backend: SDL's virtual joystick stands in for a pad, and its
// buttons, pad and left stick arrive as the phone's keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/plat_init.h"
#include "platform/plat_window.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::TempDir;

struct KeyMessage {
  uint32_t id;
  uint32_t key;
  bool operator==(const KeyMessage&) const = default;
};

std::vector<KeyMessage> gKeys;

int32_t RecordKeys(plat::Window window, uint32_t id, uint32_t wParam, int32_t lParam) {
  if (id == WM_KEYDOWN || id == WM_KEYUP) gKeys.push_back({id, wParam});
  return plat::DefWindowProc(window, id, wParam, lParam);
}

class SdlController : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy video driver's window never has the focus, and SDL drops a pad's input then.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    plat::Options options;
    options.configDir = dir_.File("config");
    options.dataDir = dir_.File("data");
    ASSERT_TRUE(plat::Start(options, plat::CreateSdlBackend));
    ASSERT_TRUE(plat::RegisterWindowClass(u"keys", RecordKeys));
    window_ = plat::CreateWindow(u"keys", u"keys", plat::WS_VISIBLE);
    ASSERT_NE(window_, 0u);
    plat::SetTimer(window_, 1, 5);
    joystick_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(joystick_, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(joystick_)) << "SDL gives the virtual pad no controller mapping";
    device_ = SDL_JoystickOpen(joystick_);
    ASSERT_NE(device_, nullptr);
    Pump();  // the backend opens the pad as it arrives
    gKeys.clear();
  }
  void TearDown() override {
    if (device_) SDL_JoystickClose(device_);
    SDL_JoystickDetachVirtual(joystick_);
    plat::Stop();
  }

  // Runs the message loop for a few timer turns, so that the backend reads the pad.
  static void Pump() {
    plat::Message message{};
    for (int turns = 0; turns < 6 && plat::GetMessage(message);) {
      if (message.id == WM_TIMER) ++turns;
      plat::DispatchMessage(message);
    }
  }
  void Press(int button) {
    SDL_JoystickSetVirtualButton(device_, button, 1);
    Pump();
    SDL_JoystickSetVirtualButton(device_, button, 0);
    Pump();
  }

  TempDir dir_;
  plat::Window window_ = 0;
  int joystick_ = -1;
  SDL_Joystick* device_ = nullptr;
};

TEST_F(SdlController, ButtonsAndPadAreThePhonesKeys) {
  struct Case {
    int button;
    uint32_t key;
  };
  for (const Case& c :
       {Case{SDL_CONTROLLER_BUTTON_A, VK_RETURN}, Case{SDL_CONTROLLER_BUTTON_B, VK_ESCAPE},
        Case{SDL_CONTROLLER_BUTTON_BACK, VK_F1}, Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, VK_F1},
        Case{SDL_CONTROLLER_BUTTON_START, VK_F2}, Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, VK_F2},
        Case{SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
        Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT}, Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT}}) {
    gKeys.clear();
    Press(c.button);
    EXPECT_EQ(gKeys, (std::vector<KeyMessage>{{WM_KEYDOWN, c.key}, {WM_KEYUP, c.key}})) << "button " << c.button;
  }
}

TEST_F(SdlController, LeftStickStepsOnceEachTimeItLeavesTheCentre) {
  SDL_JoystickSetVirtualAxis(device_, SDL_CONTROLLER_AXIS_LEFTX, -30000);
  Pump();
  SDL_JoystickSetVirtualAxis(device_, SDL_CONTROLLER_AXIS_LEFTX, -31000);  // still held left
  Pump();
  SDL_JoystickSetVirtualAxis(device_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Pump();
  SDL_JoystickSetVirtualAxis(device_, SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Pump();
  EXPECT_EQ(gKeys, (std::vector<KeyMessage>{{WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_LEFT}, {WM_KEYDOWN, VK_DOWN}}));
}

}  // namespace
