// The game's dialogs: the options (game type and sounds; Done applies, Cancel leaves) and
// About (its text, its one soft key).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound.h"
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "framework/kl_window.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_dialogs.h"
#include "game/rules/game_record.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_dialog.h"
#include "platform/plat_menu.h"
#include "platform/plat_window.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

// Opens the options and About dialogs, works them by keyboard and checks what they show and what
// they leave behind. A test calls OnOpen first and the GameShow call second: OnOpen only installs
// a hook, which runs once the dialog is open, notes its id in opened_, lets the test look at the
// controls and posts the keys that close it. The checks after the GameShow call rely on the dialog
// being closed by then, so the last key in each list has to be one that ends it. Game type and
// sound mode are globals, so the tests that depend on them set them before opening.
class GameDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.started());
    AppConfigure(&gKLApp);
    ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
    GameResetRecords();
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture and must be gone before the fixture is.
    plat::SetDialogOpenedHook(nullptr);
    KLStopApplication();
  }
  // Once the dialog is open: looks at it, then gives it the keys.
  void OnOpen(std::function<void(KLWindow)> look, std::vector<uint32_t> keys) {
    // Both arguments are copied, as OnOpen has returned long before the dialog opens. What look
    // itself captures by reference must live until the GameShow call ends.
    plat::SetDialogOpenedHook([this, look, keys](KLWindow dialog, uint16_t id) {
      opened_.push_back(id);
      if (look) look(dialog);
      for (uint32_t key : keys) {
        plat::detail::PostKey(key, true);
        plat::detail::PostKey(key, false);
      }
    });
  }

  // Declared before platform_, which is built from it; members are constructed in this order.
  TempDir dir_;
  HeadlessPlatform platform_{dir_};
  std::vector<uint16_t> opened_;
};

TEST_F(GameDialogs, OptionsOpenOnTheCurrentChoices) {
  gGameOptions.gameType = GameTypeTimed;
  KLSetSoundMode(kKLSoundModeOff);
  OnOpen(
      [](KLWindow d) {
        EXPECT_EQ(plat::SendDlgItemMessage(d, 5067, LB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(plat::SendDlgItemMessage(d, 5067, LB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(plat::SendDlgItemMessage(d, 5066, BM_GETCHECK, 0, 0), 0);
        const plat::MenuBarInfo* bar = plat::GetMenuBarInfo(KLGetMenuBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->right.label, u"Cancel");
      },
      {VK_F2});
  GameShowOptions();
  EXPECT_EQ(opened_, (std::vector<uint16_t>{kOptionsDialog}));
  EXPECT_EQ(plat::GetActiveWindow(), KLGetMainWindow());
}

TEST_F(GameDialogs, OptionsDoneAppliesAndCancelLeaves) {
  struct Case {
    std::vector<uint32_t> keys;
    uint32_t gameType;
    uint32_t mode;
  };
  // Row one starts from Easy: two rights step the type from 0 to 2, down and return switch the
  // sounds off, and F1 keeps both. Row two ends in F2, so neither change stays.
  const Case cases[] = {
      {{VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN, VK_F1}, 2, kKLSoundModeOff},  // Timed, sounds off
      {{VK_RIGHT, VK_DOWN, VK_RETURN, VK_F2}, 0, kKLSoundModeOn},             // Cancel: as before
      {{VK_LEFT, VK_F1}, 0, kKLSoundModeOn},                                  // Easy stays Easy
      {{VK_RIGHT, VK_ESCAPE}, 0, kKLSoundModeOn},                             // Back cancels
  };
  for (const Case& c : cases) {
    // The first row leaves Timed and sounds off in the globals, so each row needs a fresh start.
    gGameOptions.gameType = GameTypeEasy;
    KLSetSoundMode(kKLSoundModeOn);
    OnOpen(nullptr, c.keys);
    GameShowOptions();
    EXPECT_EQ(gGameOptions.gameType, c.gameType);
    EXPECT_EQ(KLGetSoundMode(), c.mode);
  }
}

TEST_F(GameDialogs, AboutNamesTheProductTheDeveloperAndTheKeys) {
  std::u16string product, developer, keys;
  OnOpen(
      [&](KLWindow d) {
        EXPECT_TRUE(plat::IsDialog(d));
        EXPECT_EQ(plat::GetWindowTitle(d), u"About");
        const plat::MenuBarInfo* bar = plat::GetMenuBarInfo(KLGetMenuBar());
        // A failed ASSERT leaves only this lambda; the three texts then stay empty and the
        // searches below fail too.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->left.label, u"Done");
        EXPECT_EQ(bar->left.command, 7821);
        EXPECT_FALSE(bar->right.present);
        product = plat::GetDlgItemText(d, 111);
        developer = plat::GetDlgItemText(d, 112);
        keys = plat::GetDlgItemText(d, 113);
      },
      {VK_UP, VK_RETURN});
  GameShowAbout();
  EXPECT_EQ(opened_, (std::vector<uint16_t>{kAboutDialog}));
  EXPECT_FALSE(plat::IsDialog(plat::GetActiveWindow()));
  EXPECT_EQ(product, u"Velbrin \nversion 2.35");
  EXPECT_NE(developer.find(u"Tarnquill"), std::u16string::npos);
  EXPECT_NE(developer.find(u"https://tarnquill.example/velbrin"), std::u16string::npos);
  EXPECT_NE(developer.find(u"MIT licence"), std::u16string::npos);
  for (const char16_t* key :
       {u"Ctrl+N", u"Ctrl+Z", u"P pause", u"Ctrl+H", u"Ctrl+I", u"Ctrl+M", u"Ctrl+E", u"Ctrl+A", u"Ctrl+Q"}) {
    // Every entry has at least six characters, so the range stays inside the literal.
    EXPECT_NE(keys.find(key), std::u16string::npos) << std::string(key, key + 6);
  }
}

}  // namespace
