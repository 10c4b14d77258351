// Typed text on the SDL backend: the letters of every shipped language arrive as characters,
// one WM_CHAR each, while spaces, control characters and letters beyond one UTF-16 unit do not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/plat_init.h"
#include "platform/plat_window.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/support/headless.h"

namespace {

std::u16string gTyped;

int32_t RecordCharacters(plat::Window window, uint32_t id, uint32_t wParam, int32_t lParam) {
  if (id == WM_CHAR) gTyped += static_cast<char16_t>(wParam);
  return plat::DefWindowProc(window, id, wParam, lParam);
}

class SdlTextInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::Options options;
    options.configDir = dir_.File("config");
    options.dataDir = dir_.File("data");
    ASSERT_TRUE(plat::Start(options, plat::CreateSdlBackend));
    ASSERT_TRUE(plat::RegisterWindowClass(u"chars", RecordCharacters));
    window_ = plat::CreateWindow(u"chars", u"chars", plat::WS_VISIBLE);
    ASSERT_NE(window_, 0u);
    plat::SetTimer(window_, 1, 5);
    gTyped.clear();
  }
  void TearDown() override { plat::Stop(); }

  // Hands SDL a text event as a keyboard layout would, then runs the loop until it is read.
  void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    plat::Message message{};
    for (int turns = 0; turns < 4 && plat::GetMessage(message);) {
      if (message.id == WM_TIMER) ++turns;
      plat::DispatchMessage(message);
    }
  }

  velbrin::test::TempDir dir_;
  plat::Window window_ = 0;
};

TEST_F(SdlTextInput, LettersOfEveryShippedLanguageArrive) {
  Type("Aü");
  Type("é");
  Type("ñ");
  Type("ł");
  Type("ж");
  Type("Ő");
  EXPECT_EQ(gTyped, u"AüéñłжŐ");
}

TEST_F(SdlTextInput, SpacesControlsAndWideLettersDoNotArrive) {
  Type(" ");                 // the centre press, which its key sends
  Type("\x7f");              // delete
  Type("\xc2\x85");          // a C1 control
  Type("\xf0\x9f\x98\x80");  // beyond the 16-bit units a name is stored in
  Type("z");
  EXPECT_EQ(gTyped, u"z");
}

}  // namespace
